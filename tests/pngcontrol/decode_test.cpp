// Decoding picture bytes into GDI+ images, the memory stream beneath them, and the GDI+ loader.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "pngcontrol/decode.h"
#include "pngcontrol/fatal_error.h"
#include "pngcontrol/gdiplus.h"
#include "pngcontrol/live_counts.h"
#include "pngcontrol/mem_stream.h"
#include "pngcontrol/module.h"
#include "png_writer.h"

namespace {

using namespace pngtest;
namespace gp = pngcontrol::gdiplus;

// Reads one pixel as ARGB. A failing call flags the test and returns 0.
gp::ARGB PixelOf(gp::GpImage* image, int x, int y) {
    gp::ARGB colour = 0;
    EXPECT_EQ(gp::GdipBitmapGetPixel(static_cast<gp::GpBitmap*>(image), x, y, &colour), gp::Ok);
    return colour;
}

TEST(Decode, PngWithAlphaBecomesAnImageOfItsSizeWithItsTransparency) {
    Picture picture(24, 24, {0, 0, 0, 0});
    picture.Fill(0, 0, 12, 24, {255, 0, 0, 255});
    // Alpha 128 on pure green reads back as 0x8000FF00, as checked below.
    picture.at(20, 3) = {0, 255, 0, 128};
    const auto decoded = pngcontrol::DecodeImage(EncodePng(picture));
    ASSERT_TRUE(decoded);
    gp::REAL width = 0, height = 0;
    EXPECT_EQ(gp::GdipGetImageDimension(decoded->image(), &width, &height), gp::Ok);
    EXPECT_EQ(width, 24.0f);
    EXPECT_EQ(height, 24.0f);
    EXPECT_EQ(PixelOf(decoded->image(), 2, 2), 0xFFFF0000u);
    // The pixel is fully transparent, so only its alpha is compared.
    EXPECT_EQ(PixelOf(decoded->image(), 20, 20) >> 24, 0u);
    EXPECT_EQ(PixelOf(decoded->image(), 20, 3), 0x8000FF00u);
}

TEST(Decode, BytesThatAreNoPictureGiveNoImageAndKeepNothing) {
    const pngcontrol::LiveCounts before = pngcontrol::CurrentLiveCounts();
    vorlin::Bytes truncated = EncodePng(Picture(8, 8, {1, 2, 3, 255}));
    // Keeping only 20 bytes leaves a PNG that breaks off early.
    truncated.resize(20);
    const vorlin::Bytes inputs[] = {vorlin::Bytes{}, vorlin::Bytes{'G', 'I', 'F'}, truncated};
    for (const vorlin::Bytes& bytes : inputs) EXPECT_FALSE(pngcontrol::DecodeImage(bytes)) << bytes.size() << " bytes";
    EXPECT_FALSE(pngcontrol::DecodeImage(vorlin::ByteView{}));
    // Equal live counts before and after show that no failed decode kept a memory block or an
    // image.
    EXPECT_EQ(pngcontrol::CurrentLiveCounts().memoryBlocks, before.memoryBlocks);
    EXPECT_EQ(pngcontrol::CurrentLiveCounts().decodedImages, before.decodedImages);
}

TEST(Decode, SameBytesTwiceGiveTwoIndependentImages) {
    const vorlin::Bytes png = EncodePng(Picture(4, 4, {9, 8, 7, 255}));
    const long blocks = pngcontrol::CurrentLiveCounts().memoryBlocks;
    auto first = pngcontrol::DecodeImage(png);
    auto second = pngcontrol::DecodeImage(png);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->image(), second->image());
    // Each decode holds its own memory block, so two decodes add 2 and releasing both returns to
    // the start.
    EXPECT_EQ(pngcontrol::CurrentLiveCounts().memoryBlocks, blocks + 2);
    first.reset();
    // The fill {9,8,7,255} reads back as 0xFF090807, and releasing the first image leaves the
    // second readable.
    EXPECT_EQ(PixelOf(second->image(), 1, 1), 0xFF090807u);
    second.reset();
    EXPECT_EQ(pngcontrol::CurrentLiveCounts().memoryBlocks, blocks);
}

TEST(Decode, ImageDoesNotDependOnTheCallersBytes) {
    vorlin::Bytes png = EncodePng(Picture(4, 4, {9, 8, 7, 255}));
    auto decoded = pngcontrol::DecodeImage(png);
    ASSERT_TRUE(decoded);
    // The caller's buffer is zeroed and freed, yet the image still reads, because decoding works
    // from its own copied block.
    std::memset(png.data(), 0, png.size());
    png.clear();
    png.shrink_to_fit();
    EXPECT_EQ(PixelOf(decoded->image(), 3, 3), 0xFF090807u);
}

TEST(Decode, TimeFrameDimensionIsParsedAtInitialisation) {
    const GUID expected = {0x6AEDBD6D, 0x3FB5, 0x418A, {0x83, 0xA6, 0x7F, 0x45, 0x22, 0x9D, 0xC8, 0x72}};
    EXPECT_TRUE(IsEqualGUID(pngcontrol::TimeFrameDimension(), expected));
    // Releasing module state clears the identifier. The test re-initialises below, so later tests
    // see the module as before.
    pngcontrol::ReleaseModuleState();
    EXPECT_TRUE(IsEqualGUID(pngcontrol::TimeFrameDimension(), GUID{}));
    // Without the identifier frame selection has no effect, and decoding still works.
    EXPECT_TRUE(pngcontrol::DecodeImage(EncodePng(Picture(2, 2, {1, 1, 1, 255}))));
    pngcontrol::InitializeModule();
    EXPECT_TRUE(IsEqualGUID(pngcontrol::TimeFrameDimension(), expected));
}

TEST(MemStream, OpenCopiesTheBytesIntoABlockUnderAStream) {
    const vorlin::Bytes bytes = {1, 2, 3, 4, 5, 6, 7};
    pngcontrol::MemStream memory;
    // Passing true with bytes copies them into a new block. The stream then reads them back from
    // its start.
    IStream* stream = memory.Open(bytes, true);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(memory.GetStream(), stream);
    EXPECT_EQ(memory.GetSize(), bytes.size());
    EXPECT_EQ(memory.ToBytes(), bytes);
    char read[7] = {};
    ULONG count = 0;
    ASSERT_EQ(stream->Read(read, sizeof(read), &count), S_OK);
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(std::memcmp(read, bytes.data(), 7), 0);
}

TEST(MemStream, CopySharesTheBlockWhichIsReleasedOnceWhenTheLastHolderGoes) {
    const long blocks = pngcontrol::CurrentLiveCounts().memoryBlocks;
    const vorlin::Bytes bytes = {10, 20, 30};
    auto original = std::make_unique<pngcontrol::MemStream>();
    original->Open(bytes, true);
    std::unique_ptr<pngcontrol::MemStream> copy = original->Copy();
    EXPECT_EQ(copy->GetStream(), original->GetStream());
    // The copy shares the block, so only one block is added.
    EXPECT_EQ(pngcontrol::CurrentLiveCounts().memoryBlocks, blocks + 1);

    original->Destroy();
    original.reset();
    // Destroying the first holder keeps the shared block alive for the copy.
    EXPECT_EQ(pngcontrol::CurrentLiveCounts().memoryBlocks, blocks + 1);
    EXPECT_EQ(copy->ToBytes(), bytes);
    EXPECT_EQ(copy->GetSize(), 3u);

    copy->Destroy();
    EXPECT_EQ(pngcontrol::CurrentLiveCounts().memoryBlocks, blocks);
    // After Destroy the copy reports no stream and size 0.
    EXPECT_EQ(copy->GetStream(), nullptr);
    EXPECT_EQ(copy->GetSize(), 0u);
    copy.reset();  // destroying after Destroy releases nothing twice
    EXPECT_EQ(pngcontrol::CurrentLiveCounts().memoryBlocks, blocks);
}

TEST(MemStream, OpeningAgainReleasesThePreviousBlock) {
    const long blocks = pngcontrol::CurrentLiveCounts().memoryBlocks;
    pngcontrol::MemStream memory;
    // Each Open releases the block before it, so 50 opens leave one block holding the last fill,
    // 49.
    for (int i = 0; i < 50; ++i) memory.Open(vorlin::Bytes(100, static_cast<std::uint8_t>(i)), true);
    EXPECT_EQ(pngcontrol::CurrentLiveCounts().memoryBlocks, blocks + 1);
    EXPECT_EQ(memory.ToBytes(), vorlin::Bytes(100, 49));
    memory.Free();
    EXPECT_EQ(pngcontrol::CurrentLiveCounts().memoryBlocks, blocks);
}

TEST(MemStream, GrowableStreamCollectsWhatIsWritten) {
    pngcontrol::MemStream memory;
    // An empty view with false gives a stream that grows as it is written.
    IStream* stream = memory.Open(vorlin::ByteView{}, false);
    ASSERT_NE(stream, nullptr);
    const char text[] = "snapshot bytes";
    ULONG written = 0;
    ASSERT_EQ(stream->Write(text, sizeof(text), &written), S_OK);
    // The size is compared with at least the written length rather than exactly.
    ASSERT_GE(memory.GetSize(), sizeof(text));
    const vorlin::Bytes bytes = memory.ToBytes();
    EXPECT_EQ(std::memcmp(bytes.data(), text, sizeof(text)), 0);
}

TEST(MemStream, EncodedImageRoundTripsThroughAGrowableStream) {
    // The save-as command's road: a bitmap encoded into a stream, its bytes decoded again.
    gp::GpBitmap* bitmap = nullptr;
    // A null pixel buffer with stride 0 lets GDI+ allocate the 6x5 ARGB bitmap itself.
    ASSERT_EQ(gp::GdipCreateBitmapFromScan0(6, 5, 0, gp::PixelFormat32bppARGB, nullptr, &bitmap), gp::Ok);
    gp::OwnedImage owned(bitmap);
    ASSERT_EQ(gp::GdipBitmapSetPixel(bitmap, 1, 1, 0xFF102030u), gp::Ok);
    UINT count = 0, size = 0;
    ASSERT_EQ(gp::GdipGetImageEncodersSize(&count, &size), gp::Ok);
    // The encoder list comes back in one raw buffer of the reported byte size, because the codec
    // entries and the strings they point to share it.
    std::vector<BYTE> buffer(size);
    auto* encoders = reinterpret_cast<gp::ImageCodecInfo*>(buffer.data());
    ASSERT_EQ(gp::GdipGetImageEncoders(count, size, encoders), gp::Ok);
    const CLSID* png = nullptr;
    for (UINT i = 0; i < count; ++i)
        if (std::wstring(encoders[i].MimeType) == L"image/png") png = &encoders[i].Clsid;
    ASSERT_NE(png, nullptr);

    pngcontrol::MemStream memory;
    IStream* stream = memory.Open(vorlin::ByteView{}, false);
    // The bitmap is saved into the growable stream, and those bytes are decoded again.
    ASSERT_EQ(gp::GdipSaveImageToStream(owned.get(), stream, png, nullptr), gp::Ok);
    const auto decoded = pngcontrol::DecodeImage(memory.ToBytes());
    ASSERT_TRUE(decoded);
    UINT width = 0, height = 0;
    gp::GdipGetImageWidth(decoded->image(), &width);
    gp::GdipGetImageHeight(decoded->image(), &height);
    EXPECT_EQ(width, 6u);
    EXPECT_EQ(height, 5u);
    EXPECT_EQ(PixelOf(decoded->image(), 1, 1), 0xFF102030u);
}

// Turns a fatal error into an exception, so the test can catch it and read its message.
[[noreturn]] void ThrowingHandler(const char* message) { throw std::runtime_error(message); }

TEST(GdiplusLoader, FunctionThatCannotBeFoundIsAFatalError) {
    pngcontrol::SetFatalErrorHandler(ThrowingHandler);
    try {
        gp::LookupFunction("GdipNoSuchFunction");
        ADD_FAILURE() << "no fatal error";
    } catch (const std::runtime_error& error) {
        // The fatal message must name the function that could not be found.
        EXPECT_NE(std::string(error.what()).find("GdipNoSuchFunction"), std::string::npos);
    }
    // Resetting the handler to null ends the throwing behaviour, and a real GDI+ function then
    // resolves.
    pngcontrol::SetFatalErrorHandler(nullptr);
    EXPECT_NE(gp::LookupFunction("GdipDisposeImage"), nullptr);
}

}  // namespace
