// Exporting an album: each preset's folder as the stores' rules want it, refusals that say which
// rule and which entry, and nothing partial left behind by a refusal, a failure or a cancel.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "compose/albums/album_export.h"
#include "compose/albums/album_files.h"
#include "compose/captions/glyph_source.h"
#include "compose/emoticon/emoticon_file.h"
#include "core/bytes.h"
#include "tests/support/album_folder_checker.h"
#include "tests/support/animation_reader.h"
#include "tests/support/files.h"
#include "tests/support/platform_pictures.h"
#include "tests/support/synthetic_glyphs.h"

namespace {

using compose::Album;
using compose::AlbumExportStatus;
using compose::AlbumPreset;
using testing_support::ScratchFolder;

class AlbumExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::StartPlatformDecoding(); }
};

Album AlbumOf(const std::vector<std::string>& codes) {
    Album album;
    for (const std::string& code : codes) {
        const compose::RecipeParse parse = compose::ParseRecipeCode(code);
        EXPECT_TRUE(parse.recipe.has_value()) << code;
        if (parse.recipe) album.entries.push_back(*parse.recipe);
    }
    return album;
}

// `count` codes spread over the catalogue, every other one moving, each motion in turn; `first`
// skips that many of the sequence, for an album of other codes.
std::vector<std::string> Codes(int count, int first = 0) {
    std::vector<std::string> codes;
    for (int i = first; i < first + count; ++i) {
        const compose::Recipe recipe{(i * 7) % 30, (i * 3) % 11, (i * 5) % 23, i % 2 == 0 ? 0 : 1 + (i / 2) % 7};
        codes.push_back(compose::RecipeCode(recipe));
    }
    return codes;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::string FileBytes(const std::string& path) {
    const std::optional<vorlin::Bytes> bytes = testing_support::ReadWholeFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

// The colours of a picture file's first frame as GDI+ shows it.
std::size_t DistinctColours(const vorlin::Bytes& file) {
    std::vector<std::uint32_t> colours = testing_support::DecodeWithPlatform(file).pixels;
    std::sort(colours.begin(), colours.end());
    return static_cast<std::size_t>(std::unique(colours.begin(), colours.end()) - colours.begin());
}

struct PresetCase {
    const char* name;
    compose::AlbumExportOptions options;
    int entries;
    album_test::ExpectedAlbum expected;
};

compose::AlbumExportOptions Options(AlbumPreset preset, int size = 240, compose::ImageFormat format = compose::ImageFormat::Gif,
                                    bool outline = false) {
    compose::AlbumExportOptions options;
    options.preset = preset;
    options.filesSize = size;
    options.filesFormat = format;
    options.filesOutline = outline;
    return options;
}

// Each preset writes exactly the files its store takes, each within its rules, into a folder made
// for it, and tells its progress file by file.
TEST_F(AlbumExportTest, EachPresetWritesTheFilesItsStoreTakes) {
    const PresetCase cases[] = {
        {"WeChat, 8 entries", Options(AlbumPreset::WeChat), 8, {"wechat", {}}},
        {"WeChat, 16 entries", Options(AlbumPreset::WeChat), 16, {"wechat", {}}},
        {"Telegram, 3 entries", Options(AlbumPreset::Telegram), 3, {"telegram", {}}},
        {"single GIFs with the outline", Options(AlbumPreset::Files, 240, compose::ImageFormat::Gif, true), 4,
         {"files", {}, 240, "gif", true}},
        {"single PNGs at 96 without outline", Options(AlbumPreset::Files, 96, compose::ImageFormat::Png, false), 3,
         {"files", {}, 96, "png", false}},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const std::string folder = scratch / "我的专辑\\导出";
        album_test::ExpectedAlbum expected = c.expected;
        expected.codes = Codes(c.entries);
        std::vector<std::pair<int, int>> reports;
        // A folder may be named with a separator at its end, as a folder chooser may give it.
        const std::string named = c.options.preset == AlbumPreset::Telegram ? folder + "\\" : folder;
        const compose::AlbumExportResult result = compose::ExportAlbum(
            AlbumOf(expected.codes), named, c.options, [&](int done, int total) { reports.push_back({done, total}); }, nullptr);
        ASSERT_EQ(result.status, AlbumExportStatus::Written) << result.message;
        EXPECT_EQ(result.message, "");
        const std::vector<std::string> problems = album_test::AlbumFolderProblems(folder, expected);
        EXPECT_TRUE(problems.empty()) << Joined(problems);

        // One report a file, counting up to all of them.
        ASSERT_EQ(static_cast<int>(reports.size()), result.filesWritten);
        for (std::size_t i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(reports[i].first, static_cast<int>(i) + 1);
            EXPECT_EQ(reports[i].second, result.filesWritten);
        }
        int files = 0;
        for (const std::string& name : testing_support::PathsBelow(folder, true)) {
            files += (GetFileAttributesA((folder + "\\" + name).c_str()) & FILE_ATTRIBUTE_DIRECTORY) == 0;
        }
        EXPECT_EQ(files, result.filesWritten);

        // The list file reads back as the album.
        const compose::AlbumRead read = compose::ReadAlbumText(FileBytes(folder + "\\" + compose::kAlbumListFileName));
        EXPECT_TRUE(read.skippedLines.empty());
        EXPECT_TRUE(read.album.entries == AlbumOf(expected.codes).entries);
    }
}

// An album that does not fit is refused with the rule and the count or the entry, and nothing is
// made, not even the folder.
TEST_F(AlbumExportTest, AlbumsThatDoNotFitAreRefusedSayingWhy) {
    Album tooMany = AlbumOf(Codes(120));
    tooMany.entries.push_back(compose::Recipe{29, 10, 22, 7});
    Album twice = AlbumOf(Codes(8));
    twice.entries[5] = twice.entries[2];
    Album invalid = AlbumOf(Codes(3));
    invalid.entries[1].face = 23;
    const struct Case {
        const char* name;
        Album album;
        compose::AlbumExportOptions options;
        std::string reason;
    } cases[] = {
        {"WeChat, empty", Album{}, Options(AlbumPreset::WeChat), "微信表情专辑需要 8、16 或 24 个表情，现在有 0 个"},
        {"WeChat, 7", AlbumOf(Codes(7)), Options(AlbumPreset::WeChat), "微信表情专辑需要 8、16 或 24 个表情，现在有 7 个"},
        {"WeChat, 12", AlbumOf(Codes(12)), Options(AlbumPreset::WeChat), "微信表情专辑需要 8、16 或 24 个表情，现在有 12 个"},
        {"WeChat, 25", AlbumOf(Codes(25)), Options(AlbumPreset::WeChat), "微信表情专辑需要 8、16 或 24 个表情，现在有 25 个"},
        {"Telegram, empty", Album{}, Options(AlbumPreset::Telegram), "Telegram 贴纸包需要 1 到 120 个表情，现在有 0 个"},
        {"Telegram, 121", tooMany, Options(AlbumPreset::Telegram), "Telegram 贴纸包需要 1 到 120 个表情，现在有 121 个"},
        {"single files, empty", Album{}, Options(AlbumPreset::Files), "单个文件需要 1 到 120 个表情，现在有 0 个"},
        {"single files, size 8", AlbumOf(Codes(2)), Options(AlbumPreset::Files, 8), "单个文件的尺寸须在 16 到 512 之间，现在是 8"},
        {"single files, BMP", AlbumOf(Codes(2)), Options(AlbumPreset::Files, 240, compose::ImageFormat::Bmp),
         "单个文件只能写 GIF 或 PNG 文件"},
        {"an entry twice", twice, Options(AlbumPreset::WeChat),
         "第 6 个表情 " + compose::RecipeCode(twice.entries[5]) + " 与第 3 个重复"},
        {"an entry that is no recipe", invalid, Options(AlbumPreset::Telegram), "第 2 个表情不是有效的配方"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compose::AlbumFitReason(c.options.preset, c.album).empty(),
                  c.reason.find("尺寸") != std::string::npos || c.reason.find("只能") != std::string::npos);
        ScratchFolder scratch;
        const std::string folder = scratch / "专辑";
        int reports = 0;
        const compose::AlbumExportResult result =
            compose::ExportAlbum(c.album, folder, c.options, [&](int, int) { ++reports; }, nullptr);
        EXPECT_EQ(result.status, AlbumExportStatus::Refused);
        EXPECT_EQ(result.message, c.reason);
        EXPECT_EQ(result.filesWritten, 0);
        EXPECT_EQ(reports, 0);
        EXPECT_TRUE(testing_support::NamesIn(scratch.Path()).empty()) << "nothing made";
    }
    const compose::AlbumPreset presets[] = {AlbumPreset::WeChat, AlbumPreset::Telegram, AlbumPreset::Files};
    for (AlbumPreset preset : presets) {
        EXPECT_EQ(compose::AlbumFitReason(preset, AlbumOf(Codes(8))), "") << compose::AlbumPresetName(preset);
    }
}

// A file over its byte limit is made smaller where the format allows (fewer colours, fewer frames)
// and otherwise refused naming the entry, its code and its size; never written over the limit.
TEST_F(AlbumExportTest, AFileOverItsLimitIsMadeSmallerOrRefused) {
    const Album album = AlbumOf({"E07-G03-F12-M01", "E13-G04-F05"});
    compose::AlbumFileRule gif{"主图", "主图", "", compose::AlbumSource::EachEntry, 240, compose::ImageFormat::Gif, true,
                               compose::AlbumMotion::Moving, 0};
    const compose::AlbumFileTask task{&gif, 0, "主图\\01.gif"};
    const compose::AlbumFileMade unlimited = compose::MakeAlbumFile(album, {AlbumPreset::WeChat}, task);
    ASSERT_EQ(unlimited.refusal, "");
    const std::size_t full = unlimited.bytes.size();
    const testing_animation::Animation fullAnimation = testing_animation::ReadAnimatedGif(unlimited.bytes);
    ASSERT_EQ(fullAnimation.error, "");

    // Just under what the full GIF needs: it is made to fit, with fewer colours or frames.
    gif.limit = full - 1;
    const compose::AlbumFileMade fitted = compose::MakeAlbumFile(album, {AlbumPreset::WeChat}, task);
    EXPECT_EQ(fitted.refusal, "");
    EXPECT_LE(fitted.bytes.size(), gif.limit);
    const testing_animation::Animation fittedAnimation = testing_animation::ReadAnimatedGif(fitted.bytes);
    EXPECT_EQ(fittedAnimation.error, "");
    EXPECT_TRUE(DistinctColours(fitted.bytes) < DistinctColours(unlimited.bytes) ||
                fittedAnimation.frames.size() < fullAnimation.frames.size());

    // Far under: refused, naming the rule, the entry, its code and its size.
    gif.limit = 1024;
    const compose::AlbumFileMade refused = compose::MakeAlbumFile(album, {AlbumPreset::WeChat}, task);
    EXPECT_TRUE(refused.bytes.empty());
    EXPECT_EQ(refused.refusal.find("微信表情专辑的主图每个不能超过 1 KB：第 1 个表情 E07-G03-F12-M01 的 主图\\01.gif 有 "), 0u)
        << refused.refusal;
    EXPECT_NE(refused.refusal.find(" KB", refused.refusal.find("有 ")), std::string::npos) << refused.refusal;

    // A PNG cannot be made smaller: refused at once.
    compose::AlbumFileRule png{"贴纸", "", "", compose::AlbumSource::EachEntry, 512, compose::ImageFormat::Png, true,
                               compose::AlbumMotion::FirstFrame, 2048};
    const compose::AlbumFileMade refusedPng =
        compose::MakeAlbumFile(album, {AlbumPreset::Telegram}, compose::AlbumFileTask{&png, 1, "02.png"});
    EXPECT_TRUE(refusedPng.bytes.empty());
    EXPECT_EQ(refusedPng.refusal.find("Telegram 贴纸包的贴纸每个不能超过 2 KB：第 2 个表情 E13-G04-F05 的 02.png 有 "), 0u)
        << refusedPng.refusal;
}

// Exported again into the same folder, a shorter album replaces the files and leaves none of the
// longer one's; a file of the user's own in the folder stays.
TEST_F(AlbumExportTest, ExportingAgainReplacesTheEarlierAlbum) {
    ScratchFolder scratch;
    const std::string folder = scratch / "专辑";
    ASSERT_EQ(compose::ExportAlbum(AlbumOf(Codes(16)), folder, Options(AlbumPreset::WeChat), nullptr, nullptr).status,
              AlbumExportStatus::Written);
    ASSERT_TRUE(testing_support::WriteFileBytes(folder + "\\说明.txt", vorlin::Bytes{'m', 'i', 'n', 'e'}));
    const std::vector<std::string> shorter = Codes(8, 16);
    const compose::AlbumExportResult again =
        compose::ExportAlbum(AlbumOf(shorter), folder, Options(AlbumPreset::WeChat), nullptr, nullptr);
    ASSERT_EQ(again.status, AlbumExportStatus::Written) << again.message;
    EXPECT_EQ(FileBytes(folder + "\\说明.txt"), "mine");
    DeleteFileA((folder + "\\说明.txt").c_str());
    const std::vector<std::string> problems = album_test::AlbumFolderProblems(folder, {"wechat", shorter});
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// Whatever stops an export, the folder is left as it was: no new file, no changed file, no
// staging folder, and a folder made for the export is gone again.
TEST_F(AlbumExportTest, NothingPartialIsLeftByACancelOrAFailure) {
    const Album first = AlbumOf(Codes(8));
    const Album second = AlbumOf(Codes(8, 8));
    const struct Case {
        const char* name;
        bool exportFirst;
        const char* blocked;  // a name made read-only (or a file standing for the folder)
        bool cancel;
        AlbumExportStatus status;
    } cases[] = {
        {"cancelled while making the files", false, nullptr, true, AlbumExportStatus::Cancelled},
        {"cancelled over an earlier export", true, nullptr, true, AlbumExportStatus::Cancelled},
        {"a read-only main picture in the way", true, "主图\\05.gif", false, AlbumExportStatus::WriteFailed},
        {"a read-only list in the way", true, "专辑清单.txt", false, AlbumExportStatus::WriteFailed},
        {"a file where the folder goes", false, "", false, AlbumExportStatus::WriteFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const std::string folder = scratch / "专辑\\微信";
        if (c.exportFirst) {
            ASSERT_EQ(compose::ExportAlbum(first, folder, Options(AlbumPreset::WeChat), nullptr, nullptr).status,
                      AlbumExportStatus::Written);
        }
        std::string blockedPath;
        if (c.blocked != nullptr && c.blocked[0] != '\0') {
            blockedPath = folder + "\\" + c.blocked;
            SetFileAttributesA(blockedPath.c_str(), FILE_ATTRIBUTE_READONLY);
        } else if (c.blocked != nullptr) {
            CreateDirectoryA((scratch / "专辑").c_str(), nullptr);
            ASSERT_TRUE(testing_support::WriteFileBytes(folder, vorlin::Bytes{'x'}));
            blockedPath = folder;
        }
        std::vector<std::pair<std::string, std::string>> before;
        for (const std::string& name : testing_support::PathsBelow(scratch.Path(), true)) {
            before.push_back({name, FileBytes(scratch.Path() + "\\" + name)});
        }

        std::atomic<bool> cancel{false};
        const compose::AlbumExportResult result = compose::ExportAlbum(
            second, folder, Options(AlbumPreset::WeChat),
            [&](int done, int) {
                if (c.cancel && done == 1) cancel.store(true);
            },
            &cancel);
        EXPECT_EQ(result.status, c.status) << result.message;
        EXPECT_EQ(result.filesWritten, 0);
        if (c.status == AlbumExportStatus::WriteFailed) {
            EXPECT_NE(result.message.find("“" + blockedPath + "”"), std::string::npos) << result.message;
        }
        std::vector<std::pair<std::string, std::string>> after;
        for (const std::string& name : testing_support::PathsBelow(scratch.Path(), true)) {
            after.push_back({name, FileBytes(scratch.Path() + "\\" + name)});
        }
        EXPECT_TRUE(after == before) << "before:\n" << before.size() << " names, after:\n" << after.size() << " names";
        if (c.exportFirst) {
            SetFileAttributesA(blockedPath.c_str(), FILE_ATTRIBUTE_NORMAL);
            const std::vector<std::string> problems = album_test::AlbumFolderProblems(folder, {"wechat", Codes(8)});
            EXPECT_TRUE(problems.empty()) << Joined(problems);
        }
    }
}

// Captioned entries: each of them says its words on every picture of its own (main pictures,
// thumbnails, stickers, single files) in the options' style; the pictures that stand for the whole
// album (cover, icon, a set's thumbnail) say nothing. The same code with two captions is two
// entries, and a single file's name carries the caption, fit for a file name.
class CaptionedAlbumTest : public AlbumExportTest {
protected:
    void SetUp() override { compose::InstallGlyphSource(&glyphs_); }
    void TearDown() override { compose::InstallGlyphSource(nullptr); }
    // The character they have no glyph for ("龘").
    static constexpr const char* kMissing = testing_support::kLackedRareCharacter;
    testing_support::SyntheticGlyphs glyphs_{{kMissing}};
};

vorlin::Bytes Encoded(const compose::Recipe& recipe, const compose::Look& look, compose::ImageFormat format) {
    return compose::EncodeEmoticon(recipe, look, format);
}

compose::Recipe Still(compose::Recipe recipe) {
    recipe.motion = 0;
    return recipe;
}

compose::Recipe Wordless(compose::Recipe recipe) {
    recipe.caption.clear();
    return recipe;
}

TEST_F(CaptionedAlbumTest, EveryEntrysPictureSaysItsWords) {
    std::vector<std::string> codes = Codes(8);
    const std::string first = codes[0].substr(0, codes[0].find(' '));
    codes[0] = first + " 好的";
    codes[1] = first + " 晚安啦";  // the same code with other words: another entry (of another length, so
                                    // that the test letters cannot draw them alike)
    codes[3] += " 好?";
    const Album album = AlbumOf(codes);
    ASSERT_EQ(album.entries.size(), 8u);
    const compose::CaptionStyle style = compose::CaptionStyle::WhiteOnDark;
    using F = compose::ImageFormat;

    ScratchFolder scratch;
    const std::string wechat = scratch / "微信";
    compose::AlbumExportOptions options = Options(AlbumPreset::WeChat);
    options.captionStyle = style;
    const compose::AlbumExportResult written = compose::ExportAlbum(album, wechat, options, nullptr, nullptr);
    ASSERT_EQ(written.status, AlbumExportStatus::Written) << written.message;
    const std::vector<std::string> problems = album_test::AlbumFolderProblems(wechat, {"wechat", codes});
    EXPECT_TRUE(problems.empty()) << Joined(problems);
    const compose::Recipe& said = album.entries[0];
    const std::string main01 = FileBytes(wechat + "\\主图\\01.gif");
    const vorlin::Bytes expectedMain = Encoded(said, {240, true, style}, F::Gif);
    EXPECT_TRUE(main01 == std::string(expectedMain.begin(), expectedMain.end()));
    const vorlin::Bytes expectedThumb = Encoded(Still(said), {120, false, style}, F::Png);
    EXPECT_TRUE(FileBytes(wechat + "\\缩略图\\01.png") == std::string(expectedThumb.begin(), expectedThumb.end()));
    const vorlin::Bytes expectedCover = Encoded(Wordless(Still(said)), {240, false}, F::Png);
    EXPECT_TRUE(FileBytes(wechat + "\\封面.png") == std::string(expectedCover.begin(), expectedCover.end()));
    // The words are there: the same code without them, or with the others, is another picture.
    EXPECT_NE(main01, FileBytes(wechat + "\\主图\\02.gif"));
    const vorlin::Bytes wordlessMain = Encoded(Wordless(said), {240, true, style}, F::Gif);
    EXPECT_FALSE(main01 == std::string(wordlessMain.begin(), wordlessMain.end())) << "the caption is drawn";

    const std::string telegram = scratch / "telegram";
    options.preset = AlbumPreset::Telegram;
    ASSERT_EQ(compose::ExportAlbum(album, telegram, options, nullptr, nullptr).status, AlbumExportStatus::Written);
    const vorlin::Bytes sticker = Encoded(Still(said), {512, true, style}, F::Png);
    EXPECT_TRUE(FileBytes(telegram + "\\01.png") == std::string(sticker.begin(), sticker.end()));
    const vorlin::Bytes thumb = Encoded(Wordless(Still(said)), {100, true, style}, F::Png);
    EXPECT_TRUE(FileBytes(telegram + "\\thumb.png") == std::string(thumb.begin(), thumb.end()));

    const std::string files = scratch / "单个";
    options = Options(AlbumPreset::Files, 120, F::Png);
    ASSERT_EQ(compose::ExportAlbum(album, files, options, nullptr, nullptr).status, AlbumExportStatus::Written);
    const std::vector<std::string> fileProblems = album_test::AlbumFolderProblems(files, {"files", codes, 120, "png"});
    EXPECT_TRUE(fileProblems.empty()) << Joined(fileProblems);
    const std::string questioned = compose::RecipeFileStem(album.entries[3]);
    EXPECT_EQ(questioned, codes[3].substr(0, codes[3].size() - 1) + "_");
    const vorlin::Bytes single = Encoded(album.entries[3], {120, false}, F::Png);
    EXPECT_TRUE(FileBytes(files + "\\" + questioned + ".png") == std::string(single.begin(), single.end()));
}

// Words that cannot be drawn are refused before anything is made: no font at all, a character the
// font lacks (naming the entry), single files too small for words (naming the least size).
TEST_F(CaptionedAlbumTest, WordsThatCannotBeDrawnAreRefused) {
    std::vector<std::string> codes = Codes(8);
    codes[1] += " 好的";
    std::vector<std::string> lacking = codes;
    lacking[4] += std::string(" 好") + kMissing;
    const struct Case {
        const char* name;
        bool font;
        std::vector<std::string> codes;
        compose::AlbumExportOptions options;
        std::string reason;
    } cases[] = {
        {"no font", false, codes, Options(AlbumPreset::WeChat), compose::kNoCaptionFont},
        {"a character the font lacks", true, lacking, Options(AlbumPreset::Telegram),
         "第 5 个表情 " + lacking[4] + "：" + compose::CaptionLettersProblem("好" + std::string(kMissing))},
        {"single files of 95 px", true, codes, Options(AlbumPreset::Files, 95),
         "单个文件要写配文，尺寸至少为 96，现在是 95（第 2 个表情 " + codes[1] + " 有配文）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        compose::InstallGlyphSource(c.font ? &glyphs_ : nullptr);
        ScratchFolder scratch;
        const compose::AlbumExportResult result =
            compose::ExportAlbum(AlbumOf(c.codes), scratch / "专辑", c.options, nullptr, nullptr);
        EXPECT_EQ(result.status, AlbumExportStatus::Refused);
        EXPECT_EQ(result.message, c.reason);
        EXPECT_TRUE(testing_support::NamesIn(scratch.Path()).empty()) << "nothing made";
        EXPECT_EQ(compose::AlbumCaptionsReason(AlbumOf(Codes(8)), c.options), "") << "an album without words needs no font";
    }
}

// The banner is the album's own: the same album gives the same picture, another album another one,
// and the emoticons stand out from a background that is not flat.
TEST_F(AlbumExportTest, TheBannerShowsTheAlbumOnASoftBackground) {
    ScratchFolder scratch;
    const std::vector<std::string> albums[] = {Codes(8), Codes(8, 8)};
    std::string banners[2];
    for (int i = 0; i < 2; ++i) {
        const std::string folder = scratch / ("专辑" + std::to_string(i));
        ASSERT_EQ(compose::ExportAlbum(AlbumOf(albums[i]), folder, Options(AlbumPreset::WeChat), nullptr, nullptr).status,
                  AlbumExportStatus::Written);
        banners[i] = FileBytes(folder + "\\横幅.png");
        const std::string again = scratch / ("再次" + std::to_string(i));
        ASSERT_EQ(compose::ExportAlbum(AlbumOf(albums[i]), again, Options(AlbumPreset::WeChat), nullptr, nullptr).status,
                  AlbumExportStatus::Written);
        EXPECT_EQ(FileBytes(again + "\\横幅.png"), banners[i]);

        const compose::Picture banner = testing_support::DecodeWithPlatform(
            reinterpret_cast<const std::uint8_t*>(banners[i].data()), banners[i].size());
        ASSERT_EQ(banner.width, 750);
        ASSERT_EQ(banner.height, 400);
        // The background's corners differ (a gradient), and the outlined emoticons bring white and
        // dark rim colours that the soft background has none of.
        EXPECT_NE(banner.At(2, 2), banner.At(747, 397));
        int dark = 0, white = 0;
        for (std::uint32_t pixel : banner.pixels) {
            const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            dark += r + g + b < 200;
            white += r >= 250 && g >= 250 && b >= 250;
        }
        EXPECT_GT(dark, 2000);
        EXPECT_GT(white, 1000);
    }
    EXPECT_NE(banners[0], banners[1]);
}

}  // namespace
