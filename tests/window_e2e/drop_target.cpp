/*
 * Gives the test process a window that accepts drops. The constructor registers a plain window
 * class, creates a topmost popup at the given rectangle and registers a COM Target object with OLE
 * for it. During a drag, OLE calls the Target's methods on this thread. DragEnter records the
 * offered formats, and Drop copies the file list, the first file's bytes and the PNG and DIBV5
 * bytes into a ReceivedDrop, which the test reads through Received(). Everything is copied during
 * Drop because no reference to the data object is kept. The destructor revokes the registration
 * before it releases the Target and destroys the window.
 */
#include "tests/window_e2e/drop_target.h"

#include <shellapi.h>

#include <fstream>
#include <iterator>

#include "transfer/com_object.h"

namespace window_e2e {
namespace {

constexpr const char* kWindowClass = "VorlinTestDropTarget";

// Copies the whole block as GlobalSize reports it, which can be larger than what the source wrote.
// A block that won't lock gives no bytes.
Bytes GlobalBytes(HGLOBAL memory) {
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(memory));
    if (bytes == nullptr) return {};
    Bytes copy(bytes, bytes + GlobalSize(memory));
    GlobalUnlock(memory);
    return copy;
}

// Rewinds to the start first, so a stream the source left at its end still yields its content. It
// then reads in 4096-byte chunks until Read fails or returns nothing.
Bytes StreamBytes(IStream* stream) {
    Bytes bytes;
    LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    std::uint8_t chunk[4096];
    ULONG read = 0;
    while (SUCCEEDED(stream->Read(chunk, sizeof(chunk), &read)) && read > 0) bytes.insert(bytes.end(), chunk, chunk + read);
    return bytes;
}

// The bytes of one format, from an HGLOBAL or a stream, whichever the source gives.
Bytes FormatBytes(IDataObject* data, CLIPFORMAT format) {
    // Asks for either medium in one call. The source picks which one it fills, and the returned
    // tymed says which one it picked.
    FORMATETC wanted{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL | TYMED_ISTREAM};
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&wanted, &medium))) return {};
    Bytes bytes;
    if (medium.tymed == TYMED_HGLOBAL) bytes = GlobalBytes(medium.hGlobal);
    if (medium.tymed == TYMED_ISTREAM) bytes = StreamBytes(medium.pstm);
    // Frees the global block or releases the stream, so the bytes must already be copied at this
    // point.
    ReleaseStgMedium(&medium);
    return bytes;
}

std::vector<std::string> DroppedFiles(IDataObject* data) {
    std::vector<std::string> files;
    FORMATETC wanted{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&wanted, &medium))) return files;
    auto* drop = static_cast<HDROP>(GlobalLock(medium.hGlobal));
    if (drop != nullptr) {
        // An index of 0xFFFFFFFF makes DragQueryFileA return the number of files instead of a
        // name.
        const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT at = 0; at < count; ++at) {
            // Room for twice MAX_PATH. A longer path is truncated to fit the buffer.
            char path[MAX_PATH * 2] = {};
            DragQueryFileA(drop, at, path, sizeof(path));
            files.push_back(path);
        }
        GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
    return files;
}

// Lists every format the data object enumerates for reading, in its order and with duplicates
// kept. A target-device pointer on an entry belongs to the caller, so it is freed here.
std::vector<CLIPFORMAT> OfferedFormats(IDataObject* data) {
    std::vector<CLIPFORMAT> formats;
    IEnumFORMATETC* list = nullptr;
    if (FAILED(data->EnumFormatEtc(DATADIR_GET, &list)) || list == nullptr) return formats;
    FORMATETC format{};
    while (list->Next(1, &format, nullptr) == S_OK) {
        formats.push_back(format.cfFormat);
        if (format.ptd != nullptr) CoTaskMemFree(format.ptd);
    }
    list->Release();
    return formats;
}

// A missing or unreadable file gives empty bytes.
Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Drops arrive through OLE rather than window messages, so default handling is all the window
// needs.
LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// The COM object OLE calls during a drag over the window.
class DropTargetWindow::Target : public transfer::ComObject<IDropTarget, IID_IDropTarget> {
public:
    // Formats are recorded on entry, so offered is filled even when the drag never drops.
    // DROPEFFECT_COPY is answered whatever effects the source allows.
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        received_.entered = true;
        received_.offered = OfferedFormats(data);
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    // Reads the file's bytes at once, because the drag-out test later expects the file to be gone.
    // png and dibV5 stay empty when the source lacks that format.
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        received_.dropped = true;
        received_.files = DroppedFiles(data);
        if (!received_.files.empty()) received_.firstFile = FileBytes(received_.files.front());
        received_.png = FormatBytes(data, static_cast<CLIPFORMAT>(PngClipboardFormat()));
        received_.dibV5 = FormatBytes(data, CF_DIBV5);
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }

    const ReceivedDrop& Received() const { return received_; }

private:
    // Private, so a Target can't be deleted directly or placed on the stack; its owner lets go of
    // it through Release.
    virtual ~Target() = default;
    ReceivedDrop received_;
};

DropTargetWindow::DropTargetWindow(const RECT& place) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassA(&windowClass);  // fails harmlessly when a previous target registered it
    // WS_EX_TOPMOST keeps the window above the program's windows, so the drag ends over it.
    window_ = CreateWindowExA(WS_EX_TOPMOST, kWindowClass, "drop here", WS_POPUP | WS_BORDER | WS_VISIBLE, place.left,
                              place.top, place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    // With no window there is no Target, and Ready() stays false.
    if (window_ == nullptr) return;
    target_ = new Target();
    registered_ = SUCCEEDED(RegisterDragDrop(window_, target_));
}

// Revoking first makes OLE give up its reference to the Target before this one is released, and
// before the window it was registered on is destroyed.
DropTargetWindow::~DropTargetWindow() {
    if (registered_) RevokeDragDrop(window_);
    if (target_ != nullptr) target_->Release();
    if (window_ != nullptr) DestroyWindow(window_);
}

// The record lives inside the Target, so the reference stays valid as long as this object lives.
const ReceivedDrop& DropTargetWindow::Received() const {
    return target_->Received();
}

}  // namespace window_e2e
