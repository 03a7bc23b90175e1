// What the module keeps between calls: however many images a control is given, it holds one,
// and a destroyed control holds nothing. Images handed in by a caller stay the caller's.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "pngcontrol/control_handle.h"
#include "pngcontrol/decode.h"
#include "pngcontrol/live_counts.h"
#include "pngcontrol/properties.h"
#include "stage.h"

namespace {

using namespace pngtest;
using pngcontrol::ControlHandle;
using pngcontrol::CurrentLiveCounts;
namespace gp = pngcontrol::gdiplus;
namespace prop = pngcontrol::prop;

bool StillUsable(gp::GpImage* image) {
    UINT width = 0;
    return gp::GdipGetImageWidth(image, &width) == gp::Ok && width > 0;
}

TEST(Lifetime, ManyImagesLeaveOneImageOneBlockAndOneCachePerControl) {
    const pngcontrol::LiveCounts before = CurrentLiveCounts();
    {
        Stage stage(100, 60, Solid({255, 255, 255}));
        HWND boxes[3];
        for (HWND& box : boxes) box = stage.AddChild(10, 10, 24, 24);
        const vorlin::Bytes pngs[2] = {EncodePng(Picture(24, 24, {255, 0, 0, 128})),
                                       EncodePng(Picture(24, 24, {0, 0, 255, 200}))};
        ControlHandle handle;
        for (int round = 0; round < 300; ++round) {
            for (HWND box : boxes) {
                handle.AttachPicture(box);
                handle.SetImageData(pngs[round % 2]);
            }
            if (round % 10 == 0) Settle();
        }
        Settle();
        const pngcontrol::LiveCounts during = CurrentLiveCounts();
        EXPECT_EQ(during.decodedImages - before.decodedImages, 3);
        EXPECT_EQ(during.memoryBlocks - before.memoryBlocks, 3);
        EXPECT_EQ(during.cacheBitmaps - before.cacheBitmaps, 3);
    }
    // The stage and its controls are gone: so is everything the module made for them.
    const pngcontrol::LiveCounts after = CurrentLiveCounts();
    EXPECT_EQ(after.decodedImages, before.decodedImages);
    EXPECT_EQ(after.memoryBlocks, before.memoryBlocks);
    EXPECT_EQ(after.cacheBitmaps, before.cacheBitmaps);
}

TEST(Lifetime, CallersImageIsNeverReleasedByTheModule) {
    auto callers = pngcontrol::DecodeImage(EncodePng(Picture(24, 24, {0, 255, 0, 255})));
    ASSERT_TRUE(callers);
    const long decodedBefore = CurrentLiveCounts().decodedImages;
    {
        Stage stage(60, 60, Solid({255, 255, 255}));
        HWND box = stage.AddChild(10, 10, 24, 24);
        ControlHandle handle;
        handle.AttachPicture(box, callers->image());
        Settle();
        EXPECT_EQ(stage.Pixel(15, 15), (Rgb{0, 255, 0}));
        // The module's own image replaces the caller's, which stays alive ...
        handle.SetImageData(EncodePng(Picture(24, 24, {0, 0, 255, 255})));
        Settle();
        EXPECT_EQ(stage.Pixel(15, 15), (Rgb{0, 0, 255}));
        EXPECT_TRUE(StillUsable(callers->image()));
        EXPECT_EQ(CurrentLiveCounts().decodedImages, decodedBefore + 1);
        // ... and the caller's replacing it again releases the module's own.
        handle.SetBackImage(callers->image());
        Settle();
        EXPECT_EQ(stage.Pixel(15, 15), (Rgb{0, 255, 0}));
        EXPECT_EQ(CurrentLiveCounts().decodedImages, decodedBefore);
        DestroyWindow(box);
        EXPECT_TRUE(StillUsable(callers->image()));
    }
    EXPECT_TRUE(StillUsable(callers->image()));
}

TEST(Lifetime, DestroyingAControlReleasesItsImageAndCache) {
    const pngcontrol::LiveCounts before = CurrentLiveCounts();
    Stage stage(60, 60, Solid({255, 255, 255}));
    HWND box = stage.AddChild(10, 10, 24, 24);
    ControlHandle handle;
    handle.AttachPicture(box);
    handle.SetImageData(EncodePng(Picture(24, 24, {0, 0, 255, 255})));
    Settle();
    ASSERT_EQ(CurrentLiveCounts().cacheBitmaps, before.cacheBitmaps + 1);
    ASSERT_EQ(CurrentLiveCounts().decodedImages, before.decodedImages + 1);
    DestroyWindow(box);
    EXPECT_EQ(CurrentLiveCounts().cacheBitmaps, before.cacheBitmaps);
    EXPECT_EQ(CurrentLiveCounts().decodedImages, before.decodedImages);
    EXPECT_EQ(CurrentLiveCounts().memoryBlocks, before.memoryBlocks);
    // An image for the destroyed window (still the attached one) is decoded and let go at once.
    handle.SetImageData(EncodePng(Picture(24, 24, {0, 0, 255, 255})));
    EXPECT_EQ(CurrentLiveCounts().decodedImages, before.decodedImages);
    EXPECT_EQ(CurrentLiveCounts().memoryBlocks, before.memoryBlocks);
}

TEST(Lifetime, ConstantBytesAreOnlyRead) {
    // The bytes lie in a read-only page, as a constant array built into the program does:
    // any write through them would fault.
    const vorlin::Bytes png = EncodePng(Picture(24, 24, {255, 0, 0, 128}));
    void* page = VirtualAlloc(nullptr, png.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    ASSERT_NE(page, nullptr);
    std::memcpy(page, png.data(), png.size());
    DWORD old = 0;
    ASSERT_TRUE(VirtualProtect(page, png.size(), PAGE_READONLY, &old));
    const vorlin::ByteView constant(static_cast<const std::uint8_t*>(page), png.size());
    {
        Stage stage(60, 60, Solid({255, 255, 255}));
        HWND box = stage.AddChild(10, 10, 24, 24);
        ControlHandle handle;
        for (int i = 0; i < 20; ++i) {
            handle.AttachPicture(box);
            handle.SetImageData(constant);
        }
        Settle();
        EXPECT_EQ(stage.Pixel(15, 15), (Rgb{255, 127, 127}));
    }
    EXPECT_EQ(std::memcmp(page, png.data(), png.size()), 0);
    VirtualFree(page, 0, MEM_RELEASE);
}

}  // namespace
