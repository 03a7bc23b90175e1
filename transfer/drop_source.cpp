/*
 * A COM drop source whose QueryContinueDrag is polled by DoDragDrop to decide whether the drag
 * goes on, drops or cancels.
 */
#include "transfer/drop_source.h"

#include <new>

#include "transfer/com_object.h"

namespace transfer {

namespace {

class LeftButtonDropSource final : public ComObject<IDropSource, IID_IDropSource> {
public:
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keys) override {
        if (escapePressed) return DRAGDROP_S_CANCEL;
        // The other button pressed during a drag cancels it, as in Explorer.
        if ((keys & MK_RBUTTON) != 0) return DRAGDROP_S_CANCEL;
        // Tested after both cancels, so releasing the left button while Esc or the right button is
        // down cancels rather than drops.
        if ((keys & MK_LBUTTON) == 0) return DRAGDROP_S_DROP;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

private:
    ~LeftButtonDropSource() = default;
};

}  // namespace

ComRef<IDropSource> MakeLeftButtonDropSource() { return ComRef<IDropSource>(new (std::nothrow) LeftButtonDropSource()); }

}  // namespace transfer
