/*
 * Makes the parts window an IDropTarget that accepts only CF_HDROP file lists. DragEnter decides
 * whether the data offers files and keeps that in accepts_, the only state kept between calls.
 * DragOver then answers from it. Drop reads the paths through DragQueryFileA, appends them to the
 * window state's droppedFiles and posts kAddDroppedMessage, so the adding runs from the window's
 * queue after Drop has returned.
 */
#include "partswindow/part_drop_target.h"

#include <shellapi.h>

#include <new>
#include <string>
#include <vector>

#include "core/late_function.h"
#include "partswindow/parts_window_state.h"
#include "transfer/com_object.h"

namespace partswindow {
namespace {

// More files than anyone drops at once are left out rather than held in memory.
constexpr UINT kMostDroppedFiles = 1000;

// A file list in global memory, any index, content aspect.
FORMATETC FileListFormat() { return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

bool OffersFiles(IDataObject* data) {
    FORMATETC format = FileListFormat();
    return data != nullptr && data->QueryGetData(&format) == S_OK;
}

// The paths of a dropped file list, through the shell's own reader (loaded at the first drop).
std::vector<std::string> DroppedPaths(HDROP drop) {
    // Looked up once per process through the static; if shell32 or the function cannot be found,
    // no path is read at any drop.
    static const auto query = vorlin::LateFunction<decltype(&DragQueryFileA)>("shell32.dll", "DragQueryFileA");
    std::vector<std::string> paths;
    if (query == nullptr) return paths;
    // Index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = query(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT index = 0; index < count && index < kMostDroppedFiles; ++index) {
        const UINT length = query(drop, index, nullptr, 0);
        // The length leaves out the ending zero; an empty name or one longer than 32767 characters
        // is skipped.
        if (length == 0 || length > 32767) continue;
        std::string path(length + 1, '\0');
        // A copy whose length differs from the one asked for is skipped rather than cut short.
        if (query(drop, index, &path[0], length + 1) != length) continue;
        path.resize(length);
        paths.push_back(std::move(path));
    }
    return paths;
}

std::vector<std::string> FilesOf(IDataObject* data) {
    FORMATETC format = FileListFormat();
    transfer::ReceivedMedium medium;
    // Only a global-memory medium is read; any other storage gives no file.
    if (data == nullptr || FAILED(data->GetData(&format, medium.Put())) || medium.Get().tymed != TYMED_HGLOBAL) return {};
    HGLOBAL block = medium.Get().hGlobal;
    if (block == nullptr) return {};
    return DroppedPaths(static_cast<HDROP>(block));
}

class PartDropTarget : public transfer::ComObject<IDropTarget, IID_IDropTarget> {
public:
    explicit PartDropTarget(HWND partsWindow) : window_(partsWindow) {}

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        // Whether the data offers files is decided at entry and then holds for every DragOver
        // until the drag leaves.
        accepts_ = OffersFiles(data);
        return Answer(effect);
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override { return Answer(effect); }
    HRESULT STDMETHODCALLTYPE DragLeave() override {
        accepts_ = false;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        std::vector<std::string> files = OffersFiles(data) ? FilesOf(data) : std::vector<std::string>();
        // The data is read again at the drop, and accepts_ is true only when at least one path was
        // read, so an empty list answers no effect.
        accepts_ = !files.empty();
        PartsWindowState* state = PartsWindowStateOf(window_);
        if (state != nullptr && accepts_) {
            state->droppedFiles.insert(state->droppedFiles.end(), files.begin(), files.end());
            // Posted, not sent, so Drop returns to the dragging program before any file is added.
            PostMessageA(window_, kAddDroppedMessage, 0, 0);
        }
        return Answer(effect);
    }

private:
    HRESULT Answer(DWORD* effect) const {
        if (effect == nullptr) return E_INVALIDARG;
        *effect = accepts_ && (*effect & DROPEFFECT_COPY) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }

    HWND window_;
    bool accepts_ = false;
};

}  // namespace

transfer::ComRef<IDropTarget> MakePartDropTarget(HWND partsWindow) {
    // With nothrow, a failed allocation gives a null pointer rather than an exception.
    return transfer::ComRef<IDropTarget>(new (std::nothrow) PartDropTarget(partsWindow));
}

}  // namespace partswindow
