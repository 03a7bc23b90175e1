#include "zoom/zoom_window.h"

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "compose/emoticon/frames.h"
#include "forms/tool_window.h"
#include "forms/window_class.h"
#include "forms/window_property.h"
#include "zoom/checkerboard.h"

namespace zoom {
namespace {

// The loop shown, owned by the window through this property and freed with it.
constexpr char kShowProperty[] = "Vorlin_ZoomPicture";
constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT kMsPerDelayUnit = 10;  // frame delays are in hundredths of a second
// Posted to the zoom window by the thread that made a motion's frames; lParam owns them.
constexpr UINT kFramesMadeMessage = WM_APP + 0x2F1;

using ShownPicture = std::vector<std::uint32_t>;  // kZoomSize × kZoomSize, 0x00RRGGBB

// Every frame is blended over the checkerboard once, when the emoticon changes: a tick only
// chooses the next one and a paint copies it to the screen in one go, so the checkerboard is
// never drawn on its own and nothing flickers.
struct Loop {
    std::vector<ShownPicture> frames;
    std::vector<int> delays;  // hundredths of a second, one per frame
};

// A motion's frames take longer to make than a message may wait, so a thread of their own makes
// them while the still picture, their first frame, shows; one at a time, for the latest recipe.
struct ZoomShow {
    Loop loop;
    std::size_t shown = 0;
    compose::Recipe wanted;  // the recipe shown or being made
    compose::CaptionStyle wantedStyle = compose::CaptionStyle::DarkOnWhite;  // its caption's
    std::thread maker;       // joined once it has reported
    bool making = false;
};

struct MadeLoop {
    compose::Recipe recipe;
    compose::CaptionStyle captionStyle;
    Loop loop;
};

ZoomShow* ShowOf(HWND window) { return forms::AttachedTo<ZoomShow>(window, kShowProperty); }

UINT DelayMs(const ZoomShow& show, std::size_t frame) {
    const int delay = frame < show.loop.delays.size() ? show.loop.delays[frame] : 0;
    return static_cast<UINT>(delay > 0 ? delay : 1) * kMsPerDelayUnit;
}

void PaintPicture(HDC dc, const ShownPicture& picture) {
    forms::PaintPixels(dc, 0, 0, kZoomSize, kZoomSize, picture.data());
}

void OnPaint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const ZoomShow* show = ShowOf(window);
    if (show != nullptr && show->shown < show->loop.frames.size()) {
        const ShownPicture& picture = show->loop.frames[show->shown];
        if (picture.size() == static_cast<std::size_t>(kZoomSize) * kZoomSize) PaintPicture(dc, picture);
    }
    EndPaint(window, &paint);
}

// The next frame, shown for its own delay.
void OnFrameTimer(HWND window) {
    ZoomShow* show = ShowOf(window);
    if (show == nullptr || show->loop.frames.size() < 2) {
        KillTimer(window, kFrameTimer);
        return;
    }
    show->shown = (show->shown + 1) % show->loop.frames.size();
    SetTimer(window, kFrameTimer, DelayMs(*show, show->shown), nullptr);
    InvalidateRect(window, nullptr, FALSE);
}

void OnNcDestroy(HWND window) {
    KillTimer(window, kFrameTimer);
    forms::DetachFromWindow<ZoomShow>(window, kShowProperty);
}

// The loop from the first frame on: the still picture alone, or a motion's frames.
void Play(HWND window, ZoomShow& show, Loop loop) {
    show.loop = std::move(loop);
    show.shown = 0;
    KillTimer(window, kFrameTimer);
    if (show.loop.frames.size() > 1) SetTimer(window, kFrameTimer, DelayMs(show, 0), nullptr);
    InvalidateRect(window, nullptr, FALSE);
}

compose::Look ZoomLook(compose::CaptionStyle captionStyle) {
    return {kZoomSize, false, captionStyle};
}

// The still picture over the checkerboard; the bare checkerboard, never the last recipe's picture,
// when there is nothing to show.
Loop StillLoop(const compose::Recipe& recipe, compose::CaptionStyle captionStyle) {
    Loop loop;
    loop.frames.push_back(StillOverCheckerboard(&recipe, ZoomLook(captionStyle)));
    loop.delays.push_back(0);
    return loop;
}

Loop MotionLoop(const compose::Recipe& recipe, compose::CaptionStyle captionStyle) {
    Loop loop;
    for (const compose::Frame& frame : compose::ComposeFrames(recipe, ZoomLook(captionStyle))) {
        if (frame.picture.width != kZoomSize || frame.picture.height != kZoomSize) return Loop();
        loop.frames.push_back(OverCheckerboard(frame.picture));
        loop.delays.push_back(frame.delay);
    }
    return loop;
}

void StartMaking(HWND window, ZoomShow& show) {
    if (show.maker.joinable()) show.maker.join();  // it has reported already
    show.making = true;
    show.maker = std::thread([window, recipe = show.wanted, captionStyle = show.wantedStyle] {
        auto made = std::make_unique<MadeLoop>();
        made->recipe = recipe;
        made->captionStyle = captionStyle;
        made->loop = MotionLoop(recipe, captionStyle);
        if (PostMessageA(window, kFramesMadeMessage, 0, reinterpret_cast<LPARAM>(made.get()))) made.release();
    });
}

void OnFramesMade(HWND window, LPARAM made) {
    std::unique_ptr<MadeLoop> result(reinterpret_cast<MadeLoop*>(made));
    ZoomShow* show = ShowOf(window);
    if (show == nullptr) return;
    show->making = false;
    if (result->recipe != show->wanted || result->captionStyle != show->wantedStyle) {
        // Another emoticon came meanwhile: make its frames instead.
        if (show->wanted.motion != 0) StartMaking(window, *show);
        return;
    }
    if (result->loop.frames.size() > 1) Play(window, *show, std::move(result->loop));
}

// The maker must end before the window's show goes; what it reported is dropped.
void OnDestroy(HWND window) {
    ZoomShow* show = ShowOf(window);
    if (show == nullptr || !show->maker.joinable()) return;
    show->maker.join();
    MSG left;
    while (PeekMessageA(&left, window, kFramesMadeMessage, kFramesMadeMessage, PM_REMOVE)) {
        delete reinterpret_cast<MadeLoop*>(left.lParam);
    }
}

LRESULT CALLBACK ZoomProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: OnPaint(window); return 0;
    case WM_ERASEBKGND: return 1;  // the picture covers the whole client area
    case WM_TIMER:
        if (wParam == kFrameTimer) OnFrameTimer(window);
        return 0;
    case kFramesMadeMessage: OnFramesMade(window, lParam); return 0;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;  // the keys stay with the main window
    case WM_DESTROY: OnDestroy(window); break;
    case WM_NCDESTROY: OnNcDestroy(window); break;
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterZoomClass() {
    forms::RegisterWindowClassOnce(kZoomClass, ZoomProc, nullptr);
}

}  // namespace

bool IsZoomWindow(HWND window) {
    return window != nullptr && IsWindow(window) && ShowOf(window) != nullptr;
}

HWND OpenZoomWindow(HWND owner, const compose::Recipe& recipe, compose::CaptionStyle captionStyle) {
    RegisterZoomClass();
    HWND window = forms::CreateToolWindowBesideOwner(owner, kZoomClass, kZoomTitle, kZoomSize, kZoomSize, false);
    if (window == nullptr) return nullptr;
    if (forms::AttachToWindow(window, kShowProperty, std::make_unique<ZoomShow>()) == nullptr) {
        DestroyWindow(window);
        return nullptr;
    }
    ShowRecipe(window, recipe, captionStyle);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

void ShowRecipe(HWND zoomWindow, const compose::Recipe& recipe, compose::CaptionStyle captionStyle) {
    ZoomShow* show = IsZoomWindow(zoomWindow) ? ShowOf(zoomWindow) : nullptr;
    if (show == nullptr) return;
    // The still picture at once, the first frame of every motion; the loop follows when made.
    show->wanted = recipe;
    show->wantedStyle = captionStyle;
    Play(zoomWindow, *show, StillLoop(recipe, captionStyle));
    if (recipe.motion != 0 && !show->making) StartMaking(zoomWindow, *show);
}

void CloseZoomWindow(HWND zoomWindow) {
    if (IsZoomWindow(zoomWindow)) DestroyWindow(zoomWindow);
}

}  // namespace zoom
