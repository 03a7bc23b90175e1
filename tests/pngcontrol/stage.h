// Real windows for the tests: a top-level stage that paints a known picture, child windows on it,
// message pumping, and reading back what is on screen.
#pragma once

#include <windows.h>

#include <cstdint>
#include <algorithm>
#include <functional>
#include <vector>

#include "png_writer.h"

namespace pngtest {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// What a stage paints at a point of its client area.
using Pattern = std::function<Rgb(int x, int y)>;

Pattern Solid(Rgb colour);
// Squares of 4 pixels in two colours: shows any shift of a copied background.
Pattern Checker(Rgb a, Rgb b);

// The value a pixel has when src is drawn with its alpha over dst.
Rgb Blend(Rgb dst, Rgba src);
Rgb ToRgb(Rgba colour);

class Stage {
public:
    enum class Painting {
        InPaint,       // draws its pattern in WM_PAINT, erases nothing
        ByClassBrush,  // a plain window whose class brush is the colour: painted only when erased
    };
    Stage(int width, int height, Pattern pattern, Painting painting = Painting::InPaint);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    HWND window() const { return window_; }
    // A "Static" child, as a picture box is made.
    HWND AddChild(int x, int y, int width, int height, HWND parent = nullptr,
                  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);

    // What is on screen at a point of the stage's client area (after Settle()).
    Rgb Pixel(int x, int y) const;
    std::vector<Rgb> Read(int left, int top, int width, int height) const;
    Rgb Expected(int x, int y) const { return pattern_(x, y); }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void Paint();

    Pattern pattern_;
    int width_, height_;
    HWND window_ = nullptr;
    HBRUSH brush_ = nullptr;
};

// Dispatches messages until the queue has stayed empty for a moment: every paint has happened.
void Settle();

// Records the messages a window receives by putting itself in front of the window's procedure.
class MessageLog {
public:
    explicit MessageLog(HWND window);
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    struct Entry {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::uintptr_t detail;  // for WM_WINDOWPOSCHANGING: the flags; WM_STYLECHANGED: the index
        long sequence;          // order among the messages of every log
    };
    std::vector<Entry> entries;
    // These messages are answered with answerResult by the log itself and not passed on.
    std::vector<UINT> answered;
    LRESULT answerResult = 0;

    int Count(UINT message) const;
    WNDPROC previous() const { return previous_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND window_;
    WNDPROC previous_;
};

}  // namespace pngtest
