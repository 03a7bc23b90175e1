// The other program in the transfer tests: it reads the clipboard, holds it open, puts text there
// or takes drops, the way another program on the desktop would, and writes what it got to files
// in a folder the test names.
//   transfer_peer dump-clipboard FOLDER          every form of interest, as FOLDER\<format>.bin
//   transfer_peer read-text FILE                 ClipboardText into FILE
//   transfer_peer put-text FILE                  the bytes of FILE as text on the clipboard
//   transfer_peer hold-clipboard READY RELEASE   keeps the clipboard open between two events
//   transfer_peer drop-target FOLDER X Y READY   a window taking drops until WM_CLOSE
// Exit code 0 when the command did its work.
#include <windows.h>
#include <ole2.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/window_test_support.h"
#include "transfer/clipboard_picture.h"
#include "transfer/com_object.h"
#include "transfer/com_ref.h"
#include "transfer/global_block.h"
#include "transfer/picture_forms.h"

namespace {

using transfer::ComRef;
using transfer::ReceivedMedium;

bool WriteBytes(const std::string& path, const void* data, std::size_t size) {
    std::ofstream file(path, std::ios::binary);
    file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(file);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A hidden window of this process to own the clipboard.
HWND MakeOwnerWindow() {
    return CreateWindowExA(0, "STATIC", "transfer peer", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

int DumpClipboard(const std::string& folder) {
    if (!OpenClipboard(nullptr)) return 2;
    std::string order;
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
        order += std::to_string(format) + "\n";
    }
    WriteBytes(folder + "\\formats.txt", order.data(), order.size());
    const UINT formats[] = {transfer::PngClipboardFormat(), CF_DIBV5, CF_DIB, CF_TEXT, CF_UNICODETEXT};
    for (UINT format : formats) {
        const HANDLE data = GetClipboardData(format);
        if (data == nullptr) continue;
        const vorlin::Bytes bytes = transfer::BytesOfGlobal(data);
        WriteBytes(folder + "\\" + std::to_string(format) + ".bin", bytes.data(), bytes.size());
    }
    CloseClipboard();
    return 0;
}

int ReadText(const std::string& path) {
    const HWND owner = MakeOwnerWindow();
    const std::optional<std::string> text = transfer::ClipboardText(owner);
    DestroyWindow(owner);
    if (!text) return 2;
    return WriteBytes(path, text->data(), text->size()) ? 0 : 3;
}

int PutText(const std::string& path) {
    const HWND owner = MakeOwnerWindow();
    const bool put = transfer::PutTextOnClipboard(owner, ReadBytes(path));
    DestroyWindow(owner);
    return put ? 0 : 2;
}

int HoldClipboard(const std::string& ready, const std::string& release) {
    const HANDLE readyEvent = OpenEventA(EVENT_MODIFY_STATE, FALSE, ready.c_str());
    const HANDLE releaseEvent = OpenEventA(SYNCHRONIZE, FALSE, release.c_str());
    if (readyEvent == nullptr || releaseEvent == nullptr) return 3;
    if (!OpenClipboard(nullptr)) return 2;
    SetEvent(readyEvent);
    WaitForSingleObject(releaseEvent, 60000);
    CloseClipboard();
    CloseHandle(readyEvent);
    CloseHandle(releaseEvent);
    return 0;
}

// Takes copies, as a chat window or a folder does, and keeps what the drop carried.
class RecordingDropTarget final : public transfer::ComObject<IDropTarget, IID_IDropTarget> {
public:
    explicit RecordingDropTarget(std::string folder) : folder_(std::move(folder)) {}


    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override {
        *effect &= DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
        *effect &= DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        *effect &= DROPEFFECT_COPY;
        RecordFormats(data);
        RecordFiles(data);
        RecordHGlobal(data, static_cast<CLIPFORMAT>(transfer::PngClipboardFormat()), "png.bin");
        RecordHGlobal(data, CF_DIBV5, "dibv5.bin");
        RecordHGlobal(data, CF_DIB, "dib.bin");
        return S_OK;
    }

private:
    ~RecordingDropTarget() = default;

    void RecordFormats(IDataObject* data) const {
        ComRef<IEnumFORMATETC> formats;
        std::string list;
        if (SUCCEEDED(data->EnumFormatEtc(DATADIR_GET, formats.Put()))) {
            FORMATETC format;
            while (formats->Next(1, &format, nullptr) == S_OK) list += std::to_string(format.cfFormat) + "\n";
        }
        WriteBytes(folder_ + "\\formats.txt", list.data(), list.size());
    }

    // The named files, one a line, and the first one's bytes read at once, as a folder copies it.
    void RecordFiles(IDataObject* data) const {
        FORMATETC wanted{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        ReceivedMedium medium;
        if (FAILED(data->GetData(&wanted, medium.Put()))) return;
        const auto drop = static_cast<HDROP>(medium.Get().hGlobal);
        std::string names;
        const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            char name[MAX_PATH * 2] = {};
            DragQueryFileA(drop, i, name, sizeof(name));
            names += std::string(name) + "\n";
            if (i == 0) {
                const std::string bytes = ReadBytes(name);
                WriteBytes(folder_ + "\\file.bin", bytes.data(), bytes.size());
            }
        }
        WriteBytes(folder_ + "\\files.txt", names.data(), names.size());
        const vorlin::Bytes raw = transfer::BytesOfGlobal(medium.Get().hGlobal);
        WriteBytes(folder_ + "\\hdrop.bin", raw.data(), raw.size());
    }

    void RecordHGlobal(IDataObject* data, CLIPFORMAT format, const char* name) const {
        FORMATETC wanted{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        ReceivedMedium medium;
        if (FAILED(data->GetData(&wanted, medium.Put()))) return;
        const vorlin::Bytes bytes = transfer::BytesOfGlobal(medium.Get().hGlobal);
        WriteBytes(folder_ + "\\" + name, bytes.data(), bytes.size());
    }

    const std::string folder_;
};

LRESULT CALLBACK TargetWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int DropTarget(const std::string& folder, int x, int y, const std::string& ready) {
    if (FAILED(OleInitialize(nullptr))) return 3;
    const HWND window =
        testing_support::CreateTopmostPopup("VorlinTransferDropTarget", "drop target", TargetWindowProc, x, y, 200, 200);
    if (window == nullptr) return 3;
    ComRef<IDropTarget> target(new RecordingDropTarget(folder));
    if (FAILED(RegisterDragDrop(window, target.Get()))) return 4;
    const HANDLE readyEvent = OpenEventA(EVENT_MODIFY_STATE, FALSE, ready.c_str());
    if (readyEvent == nullptr) return 3;
    SetEvent(readyEvent);
    CloseHandle(readyEvent);

    // Closed by the test with WM_CLOSE; a minute at most if the test is gone.
    SetTimer(window, 1, 60000, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.hwnd == window) DestroyWindow(window);
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    RevokeDragDrop(window);
    target.Reset();
    OleUninitialize();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "dump-clipboard" && argc == 3) return DumpClipboard(argv[2]);
    if (command == "read-text" && argc == 3) return ReadText(argv[2]);
    if (command == "put-text" && argc == 3) return PutText(argv[2]);
    if (command == "hold-clipboard" && argc == 4) return HoldClipboard(argv[2], argv[3]);
    if (command == "drop-target" && argc == 6) return DropTarget(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argv[5]);
    std::fprintf(stderr, "transfer_peer: unknown command\n");
    return 1;
}
