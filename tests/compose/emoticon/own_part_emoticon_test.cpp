// The user's own parts in recipes: their codes, the composition at every size, the motions and the
// albums, with a drawing installed the way the program installs a part it has read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "compose/albums/album.h"
#include "compose/albums/album_export.h"
#include "compose/codecs/picture_files.h"
#include "compose/emoticon/composition.h"
#include "compose/emoticon/frames.h"
#include "compose/parts/own_parts.h"
#include "tests/support/synthetic_glyphs.h"

namespace {

using compose::Layer;
using compose::Picture;
using compose::Recipe;

// OwnPartNumber turns this fingerprint into the eyes number that own_ uses, and RecipeCode writes
// that number back as a U followed by six upper-case hexadecimal digits, as in EU3FA2C1.
constexpr std::uint32_t kStar = 0x3FA2C1;  // the fingerprint the test's eyes are installed under
// SetUp never installs this fingerprint, so recipes naming it follow the missing-part path; only
// the list test installs it, as a second own eyes part.
constexpr std::uint32_t kAbsent = 0x0B12FE;

// A solid magenta bar across the eyes' band, which no built-in part has, at a side of 240 or 24.
Picture MagentaBar(int side) {
    Picture picture;
    picture.width = picture.height = side;
    // Every pixel starts as zero, which is fully transparent because alpha sits in the top byte,
    // so only the bar is visible.
    picture.pixels.assign(static_cast<std::size_t>(side) * side, 0);
    // Integer division sets the band: at 240 it covers rows 84 to 107 and columns 60 to 179, which
    // is 2880 pixels; at 24 it covers rows 8 and 9 and columns 6 to 17, which is 24 pixels.
    for (int y = side * 35 / 100; y < side * 45 / 100; ++y) {
        // 0xFFFF00FF is opaque, with red and blue full and green zero, and it is stored row-major
        // at y * side + x.
        for (int x = side / 4; x < side * 3 / 4; ++x) picture.pixels[static_cast<std::size_t>(y) * side + x] = 0xFFFF00FF;
    }
    return picture;
}

// The pixel must be fully opaque, with red and blue above 200 and green below 40, so slight colour
// blending still counts but any partly transparent edge does not.
bool IsMagenta(std::uint32_t pixel) {
    return (pixel >> 24) == 0xFF && ((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) < 40 && (pixel & 0xFF) > 200;
}

int MagentaCount(const Picture& picture) {
    int count = 0;
    for (std::uint32_t pixel : picture.pixels) count += IsMagenta(pixel) ? 1 : 0;
    return count;
}

// The topmost row holding magenta, or -1.
int FirstMagentaRow(const Picture& picture) {
    // Rows are scanned from the top, so the result is the highest magenta row; a picture with no
    // magenta, including an empty one, gives -1.
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (IsMagenta(picture.At(x, y))) return y;
        }
    }
    return -1;
}

// Each test starts with exactly one own part, kStar on the eyes layer. Clearing before installing
// means a part left by an earlier test cannot shift list positions or change which parts are
// missing.
class OwnPartEmoticonTest : public ::testing::Test {
protected:
    void SetUp() override {
        compose::UninstallAllOwnParts();
        // The part is given as a name plus two PNG-encoded drawings, the 240-pixel bar and the
        // 24-pixel bar.
        compose::InstallOwnPart(Layer::Eyes, kStar,
                                {"星星", compose::EncodePng(MagentaBar(240)), compose::EncodePng(MagentaBar(24))});
    }
    void TearDown() override { compose::UninstallAllOwnParts(); }

    // own_ uses the installed eyes with built-in gesture 3 and face 12, and leaves the motion at
    // its default.
    const Recipe own_{compose::OwnPartNumber(kStar), 3, 12};
};

TEST_F(OwnPartEmoticonTest, CodesNameOwnPartsAndReadBack) {
    EXPECT_EQ(compose::RecipeCode(own_), "EU3FA2C1-G03-F12");
    const struct {
        const char* text;
        const char* code;  // as written back; null when refused
    } cases[] = {
        {"EU3FA2C1-G03-F12", "EU3FA2C1-G03-F12"},
        {"eu3fa2c1-g00-fu0b12fe-m01 好的", "EU3FA2C1-G00-FU0B12FE-M01 好的"},
        {"E07-GU000000-F03", "E07-GU000000-F03"},
        {"EU3FA2C-G03-F12", nullptr},    // five digits
        {"EU3FA2C1X-G03-F12", nullptr},  // seven
        {"EU3FA2G1-G03-F12", nullptr},   // not hexadecimal
        {"E07-G03-F12-MU000001", nullptr},  // a motion is never an own part
    };
    // A refused case must yield no recipe and a non-empty reason. An accepted case must write back
    // in capitals, with any caption after the code kept as it was.
    for (const auto& c : cases) {
        const compose::RecipeParse parse = compose::ParseRecipeCode(c.text);
        if (c.code == nullptr) {
            EXPECT_FALSE(parse.recipe) << c.text;
            EXPECT_FALSE(parse.reason.empty()) << c.text;
        } else {
            ASSERT_TRUE(parse.recipe) << c.text << ": " << parse.reason;
            EXPECT_EQ(compose::RecipeCode(*parse.recipe), c.code);
        }
    }
}

TEST_F(OwnPartEmoticonTest, APartThisMachineLacksIsNamed) {
    // While kStar is installed, own_ has no missing part and gets an empty reason.
    EXPECT_EQ(compose::MissingPartReason(own_), "");
    const Recipe absent{7, 3, compose::OwnPartNumber(kAbsent)};
    // The reason names the absent part by the layer it fills in the recipe, so a face slot gives
    // FU0B12FE.
    EXPECT_EQ(compose::MissingPartReason(absent), "本机没有自制部件 FU0B12FE");
    EXPECT_TRUE(compose::ComposeRecipe(absent, 120).empty());
    // Both the still (motion 0) and a moving recipe (motion 4) give no frames when a part is
    // missing, even with the outline on.
    for (int motion : {0, 4}) {
        Recipe moving = absent;
        moving.motion = motion;
        EXPECT_TRUE(compose::ComposeFrames(moving, compose::Look{240, true}).empty()) << motion;
    }
    // Once its part is uninstalled, own_ itself becomes a recipe with a missing part.
    compose::UninstallOwnPart(Layer::Eyes, kStar);
    EXPECT_EQ(compose::MissingPartReason(own_), "本机没有自制部件 EU3FA2C1");
    EXPECT_TRUE(compose::ComposeRecipe(own_, 120).empty());
}

// Built-in parts keep list indices equal to their numbers. Own parts follow in install order, and
// any index past them gives -1 and a Nothing part.
TEST_F(OwnPartEmoticonTest, ListsShowOwnPartsAfterTheBuiltInItems) {
    compose::InstallOwnPart(Layer::Eyes, kAbsent, {"月亮", compose::EncodePng(MagentaBar(240)), compose::EncodePng(MagentaBar(24))});
    const int builtIn = compose::PartCount(Layer::Eyes);
    EXPECT_EQ(compose::PartAtListIndex(Layer::Eyes, 7), 7);
    // kStar was installed in SetUp before kAbsent, so it takes the first place after the built-in
    // parts.
    EXPECT_EQ(compose::PartAtListIndex(Layer::Eyes, builtIn), compose::OwnPartNumber(kStar));
    EXPECT_EQ(compose::PartAtListIndex(Layer::Eyes, builtIn + 1), compose::OwnPartNumber(kAbsent));
    EXPECT_EQ(compose::PartAtListIndex(Layer::Eyes, builtIn + 2), -1);
    EXPECT_EQ(compose::ListIndexOfPart(Layer::Eyes, compose::OwnPartNumber(kAbsent)), builtIn + 1);
    EXPECT_EQ(compose::PartDisplayName(Layer::Eyes, compose::OwnPartNumber(kStar)), "自制：星星");
    // kStar is installed only for eyes, so on the face layer its display name falls back to the
    // bare code.
    EXPECT_EQ(compose::PartDisplayName(Layer::Face, compose::OwnPartNumber(kStar)), "FU3FA2C1");
    EXPECT_EQ(compose::LookUpPart(Layer::Eyes, builtIn).kind, compose::PartKind::Image);
    EXPECT_EQ(compose::LookUpPart(Layer::Eyes, builtIn + 2).kind, compose::PartKind::Nothing);
    // Removing the first moves the second up; the same part installed again keeps its place.
    compose::UninstallOwnPart(Layer::Eyes, kStar);
    EXPECT_EQ(compose::PartAtListIndex(Layer::Eyes, builtIn), compose::OwnPartNumber(kAbsent));
    EXPECT_EQ(compose::ListIndexOfPart(Layer::Eyes, compose::OwnPartNumber(kStar)), -1);
}

TEST_F(OwnPartEmoticonTest, OwnEyesLieOverTheFaceAtEverySize) {
    for (int size : {16, 24, 96, 240, 512}) {
        const Picture picture = compose::ComposeRecipe(own_, size);
        ASSERT_EQ(picture.width, size);
        // The threshold is size*size/40; at 240 that is 1440 pixels, half of the 2880 in the drawn
        // bar.
        EXPECT_GT(MagentaCount(picture), size * size / 40) << size;
        // The built-in eyes of the same face do not show through: the own part replaces them.
        const Picture builtIn = compose::ComposeRecipe(Recipe{7, 3, 12}, size);
        EXPECT_EQ(MagentaCount(builtIn), 0) << size;
    }
}

TEST_F(OwnPartEmoticonTest, OwnPartsMoveInEveryMotionWithCaptionAndOutline) {
    testing_support::SyntheticGlyphs glyphs;
    testing_support::InstalledGlyphs installed(&glyphs);
    Recipe captioned = own_;
    captioned.caption = "好的";
    const Picture still = compose::ComposeRecipe(captioned, compose::Look{240, true});
    ASSERT_EQ(still.width, 240);
    // The words sit below the emoticon: the own eyes are drawn, shrunk into the room above them.
    EXPECT_GT(MagentaCount(still), 240 * 240 / 80);
    // Motions 1 to 7 are every moving motion, since valid motion numbers run from 0 to 7.
    for (int motion = 1; motion <= 7; ++motion) {
        Recipe recipe = captioned;
        recipe.motion = motion;
        const compose::Frames frames = compose::ComposeFrames(recipe, compose::Look{240, true});
        ASSERT_GT(frames.size(), 1u) << motion;
        // The first frame must equal the captioned, outlined still pixel for pixel.
        EXPECT_EQ(frames[0].picture.pixels, still.pixels) << motion;
        bool moved = false;
        for (const compose::Frame& frame : frames) {
            ASSERT_EQ(frame.picture.width, 240) << motion;
            moved = moved || frame.picture.pixels != frames[0].picture.pixels;
        }
        EXPECT_TRUE(moved) << motion;
    }
}

TEST_F(OwnPartEmoticonTest, ABlinkSquashesOwnEyesAboutTheirMiddle) {
    Recipe blink = own_;
    blink.motion = 1;
    // Motion 1 is the blink.
    const compose::Frames frames = compose::ComposeFrames(blink, compose::Look{240, false});
    const int still = MagentaCount(frames[0].picture);
    int least = still;
    std::size_t shut = 0;
    // This finds the frame with the fewest magenta pixels; on a tie the earlier frame is kept.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int count = MagentaCount(frames[i].picture);
        if (count < least) least = count, shut = i;
    }
    // At its most shut, the bar keeps fewer than half of the still's magenta pixels.
    EXPECT_LT(least, still / 2);
    // Squashed about its middle row, the bar's top comes down.
    EXPECT_GT(FirstMagentaRow(frames[shut].picture), FirstMagentaRow(frames[0].picture));
}

TEST_F(OwnPartEmoticonTest, AnAlbumKeepsAnEntryWhosePartWasDeletedAndRefusesToExportIt) {
    compose::Album album;
    ASSERT_EQ(compose::AddToAlbum(album, own_), compose::AlbumAdd::Added);
    // The album is written to text and read back, and its single entry must compare equal to own_.
    const compose::AlbumRead read = compose::ReadAlbumText(compose::AlbumText(album));
    ASSERT_EQ(read.album.entries.size(), 1u);
    EXPECT_EQ(read.album.entries[0], own_);
    EXPECT_EQ(compose::AlbumFitReason(compose::AlbumPreset::Telegram, read.album), "");
    // After the part is removed, the album text still reads back with the entry kept, but the fit
    // check names the entry's position (counting from 1), its code and the missing part.
    compose::UninstallOwnPart(Layer::Eyes, kStar);
    const compose::AlbumRead after = compose::ReadAlbumText(compose::AlbumText(album));
    ASSERT_EQ(after.album.entries.size(), 1u);
    EXPECT_EQ(compose::AlbumFitReason(compose::AlbumPreset::Telegram, after.album),
              "第 1 个表情 EU3FA2C1-G03-F12：本机没有自制部件 EU3FA2C1");
}

}  // namespace
