// Writes the seed corpora of the fuzz targets from our own writers, so that every seed is a file
// the program itself makes (the hand-made ones stand beside them in corpus/). Run by hand after a
// writer changes: build/native-fuzz/fuzz_make_seeds fuzz/corpus
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "compose/albums/album.h"
#include "compose/codecs/picture_files.h"
#include "compose/compression/deflate.h"
#include "compose/emoticon/recipe.h"
#include "compose/ownparts/part_making.h"
#include "compose/parts/own_parts.h"
#include "compose/parts/part_catalogue.h"

namespace {

namespace fs = std::filesystem;

// Creates the folder and any parents before each file, so a fresh corpus folder needs no setup.
// Opening in binary keeps every byte as written, and a file of the same name is replaced.
void Write(const fs::path& folder, const std::string& name, const std::string& bytes) {
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Text(const vorlin::Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Channels vary with position so the encoders meet varied data. Alpha varies only when
// translucent, else it is 0xFF. Example: at x=1, y=2 translucent gives alpha (37+22)&0xFF=59, red
// 9, green 26, blue 1^2=3. Pixels are pushed row by row, so the index is y*width+x.
compose::Picture Gradient(int width, int height, bool translucent) {
    compose::Picture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t alpha = translucent ? static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) : 0xFF;
            picture.pixels.push_back(alpha << 24 | static_cast<std::uint32_t>(x * 9 & 0xFF) << 16 |
                                     static_cast<std::uint32_t>(y * 13 & 0xFF) << 8 | static_cast<std::uint32_t>((x ^ y) & 0xFF));
        }
    }
    return picture;
}

// "好的" and "谢谢" in GBK: captions are kept in the system code page.
const std::string kFine = "\xBA\xC3\xB5\xC4";
const std::string kThanks = "\xD0\xBB\xD0\xBB";

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument, the corpus folder; anything else prints the usage and ends with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds CORPUS_FOLDER\n");
        return 2;
    }
    const fs::path corpus = argv[1];

    // Four sizes, down to a single pixel, with and without translucency. The last one is reused
    // below as a stream to deflate.
    const compose::Picture pictures[] = {Gradient(1, 1, false), Gradient(3, 2, true), Gradient(7, 5, false),
                                         Gradient(24, 24, true)};
    int n = 0;
    for (const compose::Picture& picture : pictures) {
        // Each picture is written as both PNG and BMP under the same number, so made-N.png and
        // made-N.bmp hold the same picture.
        Write(corpus / "png_decoder", "made-" + std::to_string(n) + ".png", Text(compose::EncodePng(picture)));
        Write(corpus / "bmp_reader", "made-" + std::to_string(n) + ".bmp", Text(compose::EncodeBmp(picture)));
        ++n;
    }
    // A built-in part image, copied byte for byte as a PNG seed.
    const vorlin::ByteView part = compose::PartImage(compose::Layer::Eyes, 7, compose::PartResolution::Standard);
    Write(corpus / "png_decoder", "part-eyes-07.png", std::string(part.begin(), part.end()));

    // Empty, one byte, repetitive, all zeros, recipe-code lines with padding, and a whole PNG
    // file; each is deflated.
    const std::string streams[] = {"", "a", "abcabcabcabcabcabc", std::string(300, '\0'),
                                   "E07-G03-F12\r\nE00-G00-F00-M04\r\n" + std::string(100, 'x'), Text(compose::EncodePng(pictures[3]))};
    n = 0;
    for (const std::string& data : streams) {
        const vorlin::Bytes packed = compose::DeflateZlib(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
        std::string seed;
        // The three-byte size prefix, lowest byte first, as the inflate target reads it. Example:
        // 300 zero bytes give 0x2C, 0x01, 0x00.
        seed += static_cast<char>(data.size() & 0xFF);
        seed += static_cast<char>(data.size() >> 8 & 0xFF);
        seed += static_cast<char>(data.size() >> 16 & 0xFF);
        Write(corpus / "inflate", "made-" + std::to_string(n++) + ".zlib", seed + Text(packed));
    }

    // Used below in places of part numbers, so that the recipe and list seeds include own parts.
    const int own = compose::OwnPartNumber(0x3FA2C1);
    const compose::Recipe recipes[] = {{7, 3, 12}, {0, 0, 0, 4}, {29, 10, 22, 7}, {7, 3, 12, 1, kFine},
                                       {own, 3, 12}, {7, own, own, 2, kThanks}};
    compose::Album album;
    n = 0;
    // Each recipe becomes its own seed and also an album entry, so the album holds all six in
    // order.
    for (const compose::Recipe& recipe : recipes) {
        Write(corpus / "recipe_code", "made-" + std::to_string(n++) + ".txt", compose::RecipeCode(recipe));
        album.entries.push_back(recipe);
    }
    Write(corpus / "list_file", "captions-utf8-mark.txt", compose::AlbumText(album));
    compose::Album plain;
    // The first three recipes carry no caption.
    plain.entries = {recipes[0], recipes[1], recipes[2]};
    Write(corpus / "list_file", "plain.txt", compose::AlbumText(plain));
    std::string gbk;
    // Written by hand rather than by AlbumText: codes one per line with a bare newline, the
    // captions in the GBK bytes the recipes hold.
    for (const compose::Recipe& recipe : album.entries) gbk += compose::RecipeCode(recipe) + "\n";
    Write(corpus / "list_file", "captions-gbk.txt", gbk);

    // Own parts: pictures as files to be looked at, pixels to be made into parts, kept parts.
    const compose::Picture photo = Gradient(40, 30, false);
    Write(corpus / "picture_header", "made-40x30.png", Text(compose::EncodePng(photo)));
    Write(corpus / "picture_header", "made-40x30.bmp", Text(compose::EncodeBmp(photo)));
    Write(corpus / "picture_header", "made-40x30.gif", Text(compose::EncodePicture(photo, compose::ImageFormat::Gif)));
    // A ring on a flat ground, and the same translucent: a background to take away, and one to keep.
    for (int translucent = 0; translucent < 2; ++translucent) {
        // Read as the part_making target reads it. 31 gives width 32 and 19 gives height 20. 0x06
        // gives layer 0, orientation 2 and no kept background; 0x81 gives layer 0, orientation 1
        // and the background kept.
        std::string seed = {static_cast<char>(31), static_cast<char>(19), static_cast<char>(translucent ? 0x81 : 0x06)};
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 32; ++x) {
                const int dx = x - 16, dy = y - 10;
                // A ring around (16,10): squared distance above 16 and below 64, so the radius
                // lies between 4 and 8.
                const bool ring = dx * dx + dy * dy < 64 && dx * dx + dy * dy > 16;
                // Each pixel is four bytes, alpha first, as PictureOf reads them. Only the
                // translucent seed has a ground at 0x40, and the ring is always opaque.
                seed += static_cast<char>(translucent && !ring ? 0x40 : 0xFF);
                seed += ring ? "\x20\x20\xC0" : "\xF0\xF0\xF0";
            }
        }
        Write(corpus / "part_making", "ring-" + std::to_string(translucent) + ".bin", seed);
    }
    compose::PartMakingChoice choice;
    choice.layer = compose::Layer::Face;
    const compose::PartMaking made = compose::MakePart(Gradient(48, 48, true), choice);
    // The kept-part seeds are written only when MakePart accepts the picture.
    if (made.part) {
        const compose::OwnPartDrawings drawings = compose::PartDrawings(*made.part, "seed");
        const std::uint32_t f = made.part->fingerprint;
        // The fingerprint's high byte comes first, as the kept_part target reads its first three
        // bytes.
        const std::string prefix = {static_cast<char>(f >> 16), static_cast<char>(f >> 8), static_cast<char>(f)};
        Write(corpus / "kept_part", "made-face.bin", prefix + Text(drawings.high));
        // The same file behind the fixed fingerprint 0x000001 instead of the part's own.
        Write(corpus / "kept_part", "wrong-fingerprint.bin", std::string("\0\0\1", 3) + Text(drawings.high));
    }
    return 0;
}
