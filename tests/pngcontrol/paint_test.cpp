// What picture controls show on screen, read back from the stage's device context.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "pngcontrol/control_handle.h"
#include "pngcontrol/decode.h"
#include "pngcontrol/paint.h"
#include "pngcontrol/properties.h"
#include "stage.h"

namespace {

using namespace pngtest;
using pngcontrol::ControlHandle;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kOrange{200, 100, 50};
constexpr Rgb kDark{10, 20, 30};

::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.r << "," << actual.g << "," << actual.b << ") instead of ("
                                         << expected.r << "," << expected.g << "," << expected.b << ") ±" << tolerance;
}

TEST(Painting, ThreeStackedControlsComposeInTheOrderTheyPaint) {
    Stage stage(100, 100, Solid(kWhite));
    Picture layers[3] = {Picture(24, 24, {0, 0, 255, 128}), Picture(24, 24, {0, 0, 0, 0}), Picture(24, 24, {0, 0, 0, 0})};
    layers[1].Fill(0, 0, 12, 24, {0, 255, 0, 255});   // left half opaque green
    layers[2].Fill(0, 0, 24, 12, {255, 0, 0, 128});   // top half half-red
    HWND boxes[3];
    for (HWND& box : boxes) box = stage.AddChild(20, 20, 24, 24);

    ControlHandle handle;
    for (int i = 0; i < 3; ++i) handle.AttachPicture(boxes[i]);
    std::unique_ptr<MessageLog> logs[3];
    for (int i = 0; i < 3; ++i) logs[i] = std::make_unique<MessageLog>(boxes[i]);
    for (int i = 0; i < 3; ++i) {
        handle.AttachPicture(boxes[i]);
        handle.SetImageData(EncodePng(layers[i]));
    }
    Settle();

    // Each box paints once, over whatever has been painted in its area before its turn.
    int order[3] = {0, 1, 2};
    long painted[3] = {};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(logs[i]->Count(WM_PAINT), 1) << "box " << i;
        for (const auto& e : logs[i]->entries)
            if (e.message == WM_PAINT) painted[i] = e.sequence;
    }
    std::sort(order, order + 3, [&](int a, int b) { return painted[a] < painted[b]; });

    const POINT samples[] = {{2, 2}, {20, 2}, {2, 20}, {20, 20}, {11, 11}, {12, 12}};
    for (const POINT& at : samples) {
        Rgb expected = kWhite;
        for (int i : order) expected = Blend(expected, layers[i].at(at.x, at.y));
        EXPECT_TRUE(Near(stage.Pixel(20 + at.x, 20 + at.y), expected, 2)) << "at " << at.x << "," << at.y;
    }
    // Where only the two half-transparent layers lie, both show whatever their order.
    const Rgb topRight = stage.Pixel(20 + 20, 20 + 2);
    EXPECT_GT(topRight.r, topRight.g + 40);
    EXPECT_GT(topRight.b, topRight.g + 40);
}

TEST(Painting, ControlWithoutImageShowsExactlyWhatLiesBeneath) {
    Stage stage(80, 80, Checker(kOrange, kDark));
    HWND box = stage.AddChild(13, 17, 30, 30);
    ControlHandle handle;
    handle.AttachPicture(box);
    handle.SetBackImage();
    Settle();
    const auto shown = stage.Read(13, 17, 30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(shown[static_cast<size_t>(y * 30 + x)], stage.Expected(13 + x, 17 + y)) << x << "," << y;
}

TEST(Painting, BytesThatDoNotDecodeLeaveOnlyTheBackground) {
    Stage stage(80, 80, Checker(kOrange, kDark));
    HWND box = stage.AddChild(13, 17, 30, 30);
    ControlHandle handle;
    handle.AttachPicture(box);
    const vorlin::Bytes notAPicture = {'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G'};
    const vorlin::Bytes inputs[] = {vorlin::Bytes{}, notAPicture};
    for (const vorlin::Bytes& input : inputs) {
        handle.SetImageData(EncodePng(Picture(30, 30, {0, 255, 0, 255})));
        Settle();
        ASSERT_EQ(stage.Pixel(20, 20), (Rgb{0, 255, 0}));
        handle.SetImageData(input);
        Settle();
        EXPECT_EQ(handle.GetProperty(pngcontrol::prop::kBackImage), 0);
        const auto shown = stage.Read(13, 17, 30, 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                ASSERT_EQ(shown[static_cast<size_t>(y * 30 + x)], stage.Expected(13 + x, 17 + y)) << x << "," << y;
    }
}

struct PlacementCase {
    int mode;
    int boxWidth, boxHeight;
    int imageWidth, imageHeight;
    RECT drawn;  // left, top, right, bottom inside the box
    // GDI+ enlarges with bilinear filtering, which lets the background show through the last column
    // and row of an enlarged image: those pixels are mostly, not wholly, the image's colour.
    bool softRightAndBottom = false;
};

TEST(Painting, PlacementModesDrawWhereTheModeSays) {
    const PlacementCase cases[] = {
        {0, 31, 31, 24, 24, {0, 0, 24, 24}},
        {7, 31, 31, 24, 24, {0, 0, 24, 24}},   // unknown modes draw at the image's own size
        {2, 31, 31, 24, 24, {3, 3, 27, 27}},   // centred, the odd pixel to the right and bottom
        {2, 40, 40, 100, 50, {0, 10, 40, 30}}, // 40x20 at (0,10)
        {2, 40, 40, 60, 90, {7, 0, 33, 40}},   // 26x40 at (7,0)
        {1, 40, 30, 24, 24, {0, 0, 40, 30}, true},  // stretched, proportions not kept
        {1, 20, 16, 40, 40, {0, 0, 20, 16}},   // stretching also shrinks
        {0, 20, 20, 40, 40, {0, 0, 20, 20}},   // cut off at the control's edge
    };
    const Rgb blue{0, 0, 255};
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", " << c.imageWidth << "x" << c.imageHeight
                                          << " in " << c.boxWidth << "x" << c.boxHeight);
        Stage stage(100, 100, Solid(kWhite));
        HWND box = stage.AddChild(10, 10, c.boxWidth, c.boxHeight);
        Picture picture(c.imageWidth, c.imageHeight, {0, 0, 255, 255});
        // Only the image's top-left part may show when it is larger than the box and not shrunk.
        if (c.mode == 0 && c.imageWidth > c.boxWidth) picture.Fill(c.boxWidth, 0, c.imageWidth, c.imageHeight, {255, 0, 0, 255});
        ControlHandle handle;
        handle.AttachPicture(box);
        handle.SetBackType(c.mode);
        handle.SetImageData(EncodePng(picture));
        Settle();
        const auto shown = stage.Read(10, 10, c.boxWidth, c.boxHeight);
        for (int y = 0; y < c.boxHeight; ++y)
            for (int x = 0; x < c.boxWidth; ++x) {
                const bool inside = x >= c.drawn.left && x < c.drawn.right && y >= c.drawn.top && y < c.drawn.bottom;
                const Rgb pixel = shown[static_cast<size_t>(y * c.boxWidth + x)];
                if (c.softRightAndBottom && inside && (x == c.drawn.right - 1 || y == c.drawn.bottom - 1)) {
                    EXPECT_TRUE(pixel.b == 255 && pixel.r == pixel.g && pixel.r < 160) << x << "," << y << ": " << pixel.r;
                    continue;
                }
                ASSERT_EQ(pixel, inside ? blue : kWhite) << x << "," << y;
            }
    }
}

TEST(Painting, FitInsideShrinksKeepingProportionsAndTruncates) {
    struct Case { int iw, ih, w, h, fw, fh; };
    const Case cases[] = {
        {24, 24, 31, 31, 24, 24},   // never enlarged
        {100, 50, 40, 40, 40, 20},
        {60, 90, 40, 40, 26, 40},   // 40x60 after the width step, then 26x40
        {50, 100, 40, 40, 20, 40},
        {41, 10, 40, 40, 40, 9},    // 10*40/41 = 9.75 truncates to 9
    };
    for (const Case& c : cases) {
        const auto fit = pngcontrol::FitInside(c.iw, c.ih, c.w, c.h);
        EXPECT_EQ(fit.width, c.fw) << c.iw << "x" << c.ih;
        EXPECT_EQ(fit.height, c.fh) << c.iw << "x" << c.ih;
    }
}

TEST(Painting, HalfTransparentPixelBlendsWithWhatLiesBeneath) {
    Stage stage(80, 80, Checker(kOrange, kDark));
    HWND box = stage.AddChild(8, 8, 24, 24);
    const Rgba halfRed{255, 0, 0, 128};
    ControlHandle handle;
    handle.AttachPicture(box);
    handle.SetImageData(EncodePng(Picture(24, 24, halfRed)));
    Settle();
    const auto shown = stage.Read(8, 8, 24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_TRUE(Near(shown[static_cast<size_t>(y * 24 + x)], Blend(stage.Expected(8 + x, 8 + y), halfRed), 2))
                << x << "," << y;
}

// The parent repaints the area beneath before every new image, so nothing blends over itself,
// whether the parent draws its background when painting or when erasing.
TEST(Painting, RepeatedImagesKeepThePictureStable) {
    const Stage::Painting paintings[] = {Stage::Painting::InPaint, Stage::Painting::ByClassBrush};
    const Rgba halfRed{255, 0, 0, 128};
    for (Stage::Painting painting : paintings) {
        SCOPED_TRACE(painting == Stage::Painting::InPaint ? "parent paints in WM_PAINT" : "parent paints when erased");
        Stage stage(80, 80, Solid({0, 0, 255}), painting);
        HWND box = stage.AddChild(8, 8, 24, 24);
        ControlHandle handle;
        handle.AttachPicture(box);
        const vorlin::Bytes png = EncodePng(Picture(24, 24, halfRed));
        handle.SetImageData(png);
        Settle();
        const Rgb first = stage.Pixel(10, 10);
        ASSERT_TRUE(Near(first, Blend({0, 0, 255}, halfRed), 2));
        for (int round = 0; round < 20; ++round) {
            handle.AttachPicture(box);
            handle.SetImageData(png);
            Settle();
            ASSERT_EQ(stage.Pixel(10, 10), first) << "round " << round;
        }
    }
}

TEST(Painting, InvalidateAloneBlendsTheImageOverItsOwnPicture) {
    Stage stage(80, 80, Solid(kWhite));
    HWND box = stage.AddChild(8, 8, 24, 24);
    ControlHandle handle;
    handle.AttachPicture(box);
    handle.SetImageData(EncodePng(Picture(24, 24, {255, 0, 0, 128})));
    Settle();
    const Rgb once = stage.Pixel(10, 10);
    handle.Invalidate();
    Settle();
    const Rgb twice = stage.Pixel(10, 10);
    EXPECT_TRUE(Near(once, {255, 127, 127}, 2));
    EXPECT_TRUE(Near(twice, {255, 63, 63}, 2));
}

// A state-image control (kind 3) is painted by its parent's procedure when it asks for custom
// drawing, over a background cache that its owner stored for it.
class StateImages : public ::testing::Test {
protected:
    void SetUp() override {
        box_ = stage_.AddChild(10, 10, 24, 24);
        parentLog_ = std::make_unique<MessageLog>(stage_.window());  // behind the parent procedure
        handle_.Attach(box_);
        handle_.SetProperty(pngcontrol::prop::kType, pngcontrol::kStateImageControl);
        for (int i = 0; i < 4; ++i) {
            images_[i] = pngcontrol::DecodeImage(EncodePng(Picture(24, 24, colours_[i])));
            ASSERT_TRUE(images_[i]);
        }
        Settle();
    }
    void TearDown() override {
        if (cache_) DeleteObject(cache_);
    }
    void StoreCache(Rgb colour) {
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        cache_ = CreateCompatibleBitmap(screen, 24, 24);
        HGDIOBJ old = SelectObject(memory, cache_);
        HBRUSH brush = CreateSolidBrush(RGB(colour.r, colour.g, colour.b));
        const RECT all{0, 0, 24, 24};
        FillRect(memory, &all, brush);
        DeleteObject(brush);
        SelectObject(memory, old);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        handle_.SetProperty(pngcontrol::prop::kCacheBitmap, reinterpret_cast<INT_PTR>(cache_));
    }
    LRESULT CustomDraw() {
        NMHDR header{box_, 0, static_cast<UINT>(NM_CUSTOMDRAW)};
        return SendMessageA(stage_.window(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
    }
    INT_PTR Image(int i) { return reinterpret_cast<INT_PTR>(images_[i]->image()); }

    Stage stage_{80, 80, Solid(kWhite)};
    std::unique_ptr<MessageLog> parentLog_;
    HWND box_ = nullptr;
    ControlHandle handle_;
    HBITMAP cache_ = nullptr;
    const Rgba colours_[4] = {{255, 0, 0, 128}, {0, 255, 0, 128}, {0, 0, 255, 128}, {255, 255, 0, 128}};
    std::unique_ptr<pngcontrol::DecodedImage> images_[4];  // normal, pointer over, pressed, disabled
};

TEST_F(StateImages, CustomDrawPaintsTheImageOfTheDrawState) {
    const Rgb background{0, 0, 0};
    StoreCache(background);
    handle_.SetProperty(pngcontrol::prop::kNormalImage, Image(0));
    handle_.SetProperty(pngcontrol::prop::kOverlImage, Image(1));
    handle_.SetProperty(pngcontrol::prop::kDownImage, Image(2));
    struct Case { INT_PTR state; int image; };
    // The disabled image is not set: state 3 falls back on the normal one, as does any other state.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {5, 0}};
    for (const Case& c : cases) {
        handle_.SetProperty(pngcontrol::prop::kDrawState, c.state);
        CustomDraw();
        GdiFlush();
        EXPECT_TRUE(Near(stage_.Pixel(15, 15), Blend(background, colours_[c.image]), 2)) << "state " << c.state;
    }
    handle_.SetProperty(pngcontrol::prop::kDisableImage, Image(3));
    handle_.SetProperty(pngcontrol::prop::kDrawState, 3);
    CustomDraw();
    EXPECT_TRUE(Near(stage_.Pixel(15, 15), Blend(background, colours_[3]), 2));
}

TEST_F(StateImages, CustomDrawWithoutCacheDrawsNothingAndIsPassedOn) {
    handle_.SetProperty(pngcontrol::prop::kNormalImage, Image(0));
    // Something the control's paint would never produce, to see whether anything is drawn.
    HDC dc = GetDC(stage_.window());
    const RECT mark{10, 10, 34, 34};
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    FillRect(dc, &mark, brush);
    DeleteObject(brush);
    ReleaseDC(stage_.window(), dc);
    ASSERT_EQ(stage_.Pixel(15, 15), (Rgb{1, 2, 3}));

    // The stage's own procedure, behind the parent procedure, answers 77.
    parentLog_->answered = {WM_NOTIFY};
    parentLog_->answerResult = 77;
    EXPECT_EQ(CustomDraw(), 77);
    EXPECT_EQ(parentLog_->Count(WM_NOTIFY), 1);
    EXPECT_EQ(stage_.Pixel(15, 15), (Rgb{1, 2, 3}));
}

}  // namespace
