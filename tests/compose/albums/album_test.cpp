// The album and its file: kept whole between runs, damaged files keep what is readable, and a
// write that fails loses nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "compose/albums/album.h"
#include "core/bytes.h"
#include "tests/support/files.h"

namespace {

using compose::Album;
using compose::Recipe;
using testing_support::ScratchFolder;

std::string FileText(const std::string& path) {
    const std::optional<vorlin::Bytes> bytes = testing_support::ReadWholeFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

void WriteText(const std::string& path, const std::string& text) {
    // ASSERT_TRUE in a void helper ends only this helper, not the calling test, but the failure is
    // still recorded with the path that could not be written.
    ASSERT_TRUE(testing_support::WriteFileBytes(path, vorlin::Bytes(text.begin(), text.end()))) << path;
}

// Sets the entries directly, bypassing AddToAlbum's checks, so a test can fix their exact order.
Album AlbumOf(std::vector<Recipe> entries) {
    Album album;
    album.entries = std::move(entries);
    return album;
}

Album Largest() {
    Album album;
    for (int i = 0; i < compose::kMaxAlbumEntries; ++i) {
        album.entries.push_back(Recipe{i % 30, (i * 7) % 11, (i * 5) % 23, i % 8});
    }
    return album;
}

// AddToAlbum rejects out-of-range parts and exact repeats without changing the album, and refuses
// a new entry once the album holds kMaxAlbumEntries.
TEST(AlbumTest, AddingKeepsEachCodeOnceAndAtMostTheLargestAlbum) {
    Album album;
    EXPECT_EQ(compose::AddToAlbum(album, Recipe{7, 3, 12, 1}), compose::AlbumAdd::Added);
    EXPECT_EQ(compose::AddToAlbum(album, Recipe{7, 3, 12, 0}), compose::AlbumAdd::Added) << "another motion is another entry";
    EXPECT_EQ(compose::AddToAlbum(album, Recipe{7, 3, 12, 1}), compose::AlbumAdd::AlreadyThere);
    EXPECT_EQ(compose::AddToAlbum(album, Recipe{30, 0, 0, 0}), compose::AlbumAdd::Invalid);
    EXPECT_EQ(compose::AddToAlbum(album, Recipe{0, 0, 0, 8}), compose::AlbumAdd::Invalid);
    ASSERT_EQ(album.entries.size(), 2u);
    EXPECT_EQ(album.entries[0], (Recipe{7, 3, 12, 1}));
    EXPECT_EQ(album.entries[1], (Recipe{7, 3, 12, 0}));

    Album full = Largest();
    ASSERT_EQ(static_cast<int>(full.entries.size()), compose::kMaxAlbumEntries);
    // This recipe is not in Largest(): eyes 29 needs i in {29, 59, 89, 119}, which gives gestures
    // 5, 2, 7 and 8, never 10. So Full cannot be mistaken for AlreadyThere.
    EXPECT_EQ(compose::AddToAlbum(full, Recipe{29, 10, 22, 7}), compose::AlbumAdd::Full);
    EXPECT_EQ(static_cast<int>(full.entries.size()), compose::kMaxAlbumEntries);
}

// Saved and loaded again, every album comes back as it was, into a folder made for it.
TEST(AlbumTest, FileRoundTripKeepsEveryEntryInOrder) {
    // Covers the empty album, a single entry, the extreme values with two motions of one code, and
    // the largest album.
    const Album albums[] = {
        Album{},
        AlbumOf({Recipe{7, 3, 12, 1}}),
        AlbumOf({Recipe{29, 10, 22, 7}, Recipe{0, 0, 0, 0}, Recipe{13, 4, 5, 3}, Recipe{13, 4, 5, 0}}),
        Largest(),
    };
    for (const Album& album : albums) {
        SCOPED_TRACE(std::to_string(album.entries.size()) + " entries");
        ScratchFolder scratch;
        // The backslash-separated subfolders do not exist yet, so SaveAlbumFile must create them.
        // Their non-ASCII names also exercise wide-path handling.
        const std::string path = scratch / "应用数据\\Vorlin表情合成机\\album.txt";
        // An empty string from SaveAlbumFile means the save succeeded; anything else is the error
        // message.
        EXPECT_EQ(compose::SaveAlbumFile(path, album), "");
        const std::string text = FileText(path);
        EXPECT_EQ(text, compose::AlbumText(album));
        // One code a line, as a person reading the file sees it.
        std::size_t lines = 0;
        // Every entry line ends in CRLF, so counting the pairs gives the entry count, and an empty
        // album gives empty text. Searching again from at + 2 steps past the pair just found.
        for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
        EXPECT_EQ(lines, album.entries.size());
        if (!album.entries.empty()) {
            // With no captions the text starts straight away with the first code, with no header
            // or byte-order mark before it.
            EXPECT_EQ(text.substr(0, text.find("\r\n")), compose::RecipeCode(album.entries[0]));
        }

        const compose::AlbumLoad load = compose::LoadAlbumFile(path);
        EXPECT_EQ(load.error, "");
        EXPECT_TRUE(load.read.skippedLines.empty());
        EXPECT_TRUE(load.read.album.entries == album.entries);
    }
}

// The entries as the codes a person reads, for messages that show what differs.
std::string CodesOf(const std::vector<Recipe>& entries) {
    // Comparing these joined strings instead of the vectors lets a failure print the codes that
    // differ.
    std::string codes;
    for (const Recipe& entry : entries) codes += compose::RecipeCode(entry) + "|";
    return codes;
}

Recipe Captioned(int eyes, int gesture, int face, int motion, const char* caption) {
    Recipe recipe{eyes, gesture, face, motion};
    recipe.caption = caption;
    return recipe;
}

// The same code with other words is another entry; the same code with the same words is not.
TEST(AlbumTest, EachCodeAndCaptionIsOneEntry) {
    Album album;
    // These four entries differ from each other only by caption or by motion.
    const Recipe entries[] = {Recipe{7, 3, 12, 1}, Captioned(7, 3, 12, 1, "好的"), Captioned(7, 3, 12, 1, "晚安"),
                              Captioned(7, 3, 12, 0, "好的")};
    // The first pass adds all four and the second finds each already there, so an entry's identity
    // is its code together with its caption.
    for (const Recipe& entry : entries) EXPECT_EQ(compose::AddToAlbum(album, entry), compose::AlbumAdd::Added);
    for (const Recipe& entry : entries) EXPECT_EQ(compose::AddToAlbum(album, entry), compose::AlbumAdd::AlreadyThere);
    // A caption with a leading space is refused rather than trimmed, and the album is left as it
    // was.
    EXPECT_EQ(compose::AddToAlbum(album, Captioned(7, 3, 12, 1, " 好的")), compose::AlbumAdd::Invalid)
        << "a caption not as CheckCaptionText keeps it";
    // Entries stay in the order they were added.
    EXPECT_TRUE(album.entries == std::vector<Recipe>(std::begin(entries), std::end(entries)));
}

// Captions of every kind come back exactly, one entry a line; the file says it is UTF-8, so that
// GBK words that happen to be valid UTF-8 too ("谢谢", "小") are not read as other letters.
TEST(AlbumTest, CaptionsComeBackExactlyFromTheFile) {
    const Album albums[] = {
        AlbumOf({Captioned(7, 3, 12, 1, "好的"), Recipe{7, 3, 12, 1}, Captioned(7, 3, 12, 1, "晚安")}),
        AlbumOf({Captioned(0, 0, 0, 0, "谢谢"), Captioned(1, 1, 1, 0, "小")}),
        AlbumOf({Captioned(2, 2, 2, 2, "乗俓 M 凪"),  // trail bytes of the values of '\' and 'M'
                 Captioned(3, 3, 3, 3, "一二三四五六七八九十一二三四五六"),  // 16 characters
                 Captioned(4, 4, 4, 4, "OK！ａｂ 100%"), Captioned(5, 5, 5, 5, "好?")}),
    };
    for (const Album& album : albums) {
        SCOPED_TRACE(compose::RecipeCode(album.entries[0]));
        ScratchFolder scratch;
        const std::string path = scratch / "album.txt";
        ASSERT_EQ(compose::SaveAlbumFile(path, album), "");
        const std::string text = FileText(path);
        EXPECT_EQ(text, compose::AlbumText(album));
        // A file with captions starts with the UTF-8 byte-order mark EF BB BF.
        EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF") << "captions are written as UTF-8 after its mark";
        const compose::AlbumLoad load = compose::LoadAlbumFile(path);
        EXPECT_EQ(load.error, "");
        EXPECT_TRUE(load.read.skippedLines.empty());
        EXPECT_EQ(CodesOf(load.read.album.entries), CodesOf(album.entries));
    }
    // Without captions the file is the plain ASCII it always was.
    const Album plain = AlbumOf({Recipe{7, 3, 12, 1}, Recipe{0, 0, 0, 0}});
    // The plain format uses two-digit fields, omits the -M part when motion is 0, ends every line
    // in CRLF and has no byte-order mark.
    EXPECT_EQ(compose::AlbumText(plain), "E07-G03-F12-M01\r\nE00-G00-F00\r\n");
}

// A list saved by another editor reads the same in the system code page, in UTF-8 and in UTF-8
// after a byte-order mark; so does an older file without captions.
TEST(AlbumTest, AListReadsTheSameInEveryEncoding) {
    // Across the cases, lower-case codes, a doubled space before a caption, a trailing space, a
    // missing -M part, LF or CRLF line ends and a missing final line end all read to the same
    // entries.
    const std::vector<Recipe> expected = {Captioned(7, 3, 12, 1, "好的"), Recipe{0, 0, 0, 0},
                                          Captioned(29, 10, 22, 0, "谢谢"), Captioned(1, 2, 3, 0, "我太难了")};
    const struct Case {
        const char* name;
        std::string bytes;
        std::vector<Recipe> entries;
    } cases[] = {
        {"GBK", "E07-G03-F12-M01 好的\r\nE00-G00-F00\r\ne29-g10-f22  谢谢 \r\nE01-G02-F03 我太难了\r\n", expected},
        {"UTF-8", u8"E07-G03-F12-M01 好的\nE00-G00-F00\ne29-g10-f22  谢谢 \nE01-G02-F03 我太难了", expected},
        {"UTF-8 with its mark", std::string("\xEF\xBB\xBF") + u8"E07-G03-F12-M01 好的\r\nE00-G00-F00\r\n"
                                u8"e29-g10-f22  谢谢 \r\nE01-G02-F03 我太难了\r\n", expected},
        {"GBK that is valid UTF-8 too", "E07-G03-F12-M01 谢谢\r\nE00-G00-F00 小\r\n",
         {Captioned(7, 3, 12, 1, "谢谢"), Captioned(0, 0, 0, 0, "小")}},
        {"UTF-8 of full-width punctuation alone", u8"E07-G03-F12 ！？\r\n", {Captioned(7, 3, 12, 0, "！？")}},
        {"an older file without captions", "E07-G03-F12-M01\r\nE00-G00-F00\r\n", {Recipe{7, 3, 12, 1}, Recipe{0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        // The file name itself is non-ASCII, so LoadAlbumFile must open such paths too.
        const std::string path = scratch / "专辑清单.txt";
        WriteText(path, c.bytes);
        const compose::AlbumLoad load = compose::LoadAlbumFile(path);
        EXPECT_EQ(load.error, "");
        // Streaming the count explains a failure without listing the lines.
        EXPECT_TRUE(load.read.skippedLines.empty()) << load.read.skippedLines.size();
        EXPECT_EQ(CodesOf(load.read.album.entries), CodesOf(c.entries));
    }
}

// Each skipped line is kept with what is wrong with it, for a sentence that names the line.
TEST(AlbumTest, ASkippedLineSaysWhy) {
    std::string full;
    for (int i = 0; i < compose::kMaxAlbumEntries; ++i) full += compose::RecipeCode(compose::RecipeAt(i)) + "\n";
    // The skipped line numbers and their reasons are parallel vectors, index for index.
    const struct Case {
        const char* name;
        std::string bytes;
        std::vector<int> lines;
        std::vector<std::string> reasons;
    } cases[] = {
        {"not a code", "E07-G03-F12\n\nhello\n", {3}, {"不是配方码（" + compose::ParseRecipeCode("hello").reason + "）"}},
        {"a caption too long", "E07-G03-F12 一二三四五六七八九十一二三四五六七\n", {1},
         {"不是配方码（配文最多 16 个字）"}},
        {"the same code and caption again", "E07-G03-F12 好的\nE07-G03-F12\n\nE07-G03-F12  好的\n", {4}, {"与第 1 行重复"}},
        {"after the 120th", full + "E29-G10-F22 好的\n", {121}, {"超出了专辑最多 120 个表情"}},
        {"UTF-8 without a place in the code page", u8"E07-G03-F12 好的\nE00-G00-F00 \U0001F600\n", {2},
         {"有系统代码页里没有的字符 U+1F600"}},
        {"UTF-8 after its mark, broken", std::string("\xEF\xBB\xBF") + "E07-G03-F12\nE00-G00-F00 \xE5\xA5\n", {2},
         {"不是有效的 UTF-8 文字"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ReadAlbumText works on bytes already in memory, so these cases need no file.
        const compose::AlbumRead read = compose::ReadAlbumText(c.bytes);
        EXPECT_EQ(read.skippedLines, c.lines);
        EXPECT_EQ(read.skipReasons, c.reasons);
    }
}

TEST(AlbumTest, AMissingFileIsAnEmptyAlbum) {
    ScratchFolder scratch;
    // Neither the folder nor the file exists, yet the result is an empty album with no error, not
    // a failure.
    const compose::AlbumLoad load = compose::LoadAlbumFile(scratch / "没有的文件夹\\album.txt");
    EXPECT_EQ(load.error, "");
    EXPECT_TRUE(load.read.album.entries.empty());
    EXPECT_TRUE(load.read.skippedLines.empty());
}

// A hand-edited or damaged file: every readable code is kept in order; each other line is skipped
// by its number and told once; loading leaves the file as it is.
TEST(AlbumTest, ADamagedFileKeepsItsGoodLinesAndTellsOnce) {
    const struct Case {
        const char* name;
        std::string text;
        std::vector<Recipe> kept;
        std::vector<int> skipped;
    } cases[] = {
        {"a bad line between good ones", "E07-G03-F12-M01\r\nhello\r\nE00-G00-F00\r\n",
         {{7, 3, 12, 1}, {0, 0, 0, 0}}, {2}},
        {"blank lines, spaces, lower case and Unix line ends", "\n  e01-g02-f03-m04 \n\n\tE05-G06-F07\n",
         {{1, 2, 3, 4}, {5, 6, 7, 0}}, {}},
        {"out of range, repeated and cut short", "E30-G00-F00\r\nE01-G01-F01\r\nE01-G01-F01\r\nE01-G0\r\nE01-G01-F01-M08\r\nE02-G02-F02-M07",
         {{1, 1, 1, 0}, {2, 2, 2, 7}}, {1, 3, 4, 5}},
        {"a byte-order mark and GBK text", "\xEF\xBB\xBF" "E03-G03-F03\r\n表情专辑\r\n",
         {{3, 3, 3, 0}}, {2}},
        {"nothing but damage", std::string("\x00\x01\xFF\xFE", 4) + "\r\n" + std::string(300, 'x'), {}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const std::string path = scratch / "album.txt";
        WriteText(path, c.text);
        const compose::AlbumLoad load = compose::LoadAlbumFile(path);
        EXPECT_EQ(load.error, "");
        EXPECT_TRUE(load.read.album.entries == c.kept);
        EXPECT_EQ(load.read.skippedLines, c.skipped);
        // Loading must leave the damaged bytes exactly as they were written.
        EXPECT_EQ(FileText(path), c.text) << "loading does not rewrite the file";

        // Told once: one notice naming every skipped line, each in the sentence the user reads.
        const std::string notice = compose::SkippedLinesNotice(load.read.skippedLines);
        // Notices come in three forms: empty for no skipped lines, the single-line sentence for
        // one, and the numbers joined by "、" for more.
        if (c.skipped.empty()) {
            EXPECT_EQ(notice, "");
        } else if (c.skipped.size() == 1) {
            EXPECT_EQ(notice, "专辑文件第 " + std::to_string(c.skipped[0]) + " 行不是配方码，已跳过");
            EXPECT_EQ(notice, compose::SkippedLineNotice(c.skipped[0]));
        } else {
            std::string numbers;
            for (int line : c.skipped) numbers += (numbers.empty() ? "" : "、") + std::to_string(line);
            EXPECT_EQ(notice, "专辑文件第 " + numbers + " 行不是配方码，已跳过");
        }
    }
}

TEST(AlbumTest, AFileOfManyBadLinesNamesTheFirstAndCountsThem) {
    std::vector<int> lines;
    // Twenty-five skipped lines, numbered 2, 4, …, 50.
    for (int i = 1; i <= 25; ++i) lines.push_back(i * 2);
    const std::string notice = compose::SkippedLinesNotice(lines);
    EXPECT_EQ(notice.find("专辑文件第 2、4、6"), 0u) << notice;
    EXPECT_NE(notice.find("20 等共 25 行不是配方码，已跳过"), std::string::npos) << notice;
    EXPECT_EQ(notice.find("、22"), std::string::npos) << notice;
}

// A save that cannot be done says which file and why, and the album file already there stays as it
// was; nothing is left where the write was refused.
TEST(AlbumTest, NothingIsLostWhenAWriteFails) {
    // before and after hold different entries, so any write that got through would show in the
    // file.
    const Album before = AlbumOf({Recipe{1, 2, 3, 0}, Recipe{4, 5, 6, 1}});
    const Album after = AlbumOf({Recipe{7, 8, 9, 2}});
    const struct Case {
        const char* name;
        // Captureless lambdas convert to this plain function pointer. Each one sets up the
        // obstacle after the first save.
        void (*arrange)(const std::string& folder, const std::string& path);
        const char* reasonPart;
    } cases[] = {
        {"the album file is read-only",
         [](const std::string&, const std::string& path) { testing_support::SetReadOnly(path, true); },
         "只读"},
        {"a file stands where the folder goes",
         [](const std::string& folder, const std::string&) {
             // A plain file takes the name of the folder the album path needs, so that folder
             // cannot be created.
             testing_support::WriteFileBytes(folder + "\\不是文件夹", vorlin::Bytes{'x'});
         },
         "文件"},
        {"a folder stands where the file goes",
         [](const std::string&, const std::string& path) {
             // The file saved earlier is made writable first so it can be removed, and a folder is
             // then made at its path.
             testing_support::SetReadOnly(path, false);
             testing_support::RemovePath(path);
             testing_support::MakeFolderAt(path);
         },
         "文件夹"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const bool blockedFolder = std::string(c.name).find("where the folder") != std::string::npos;
        const std::string path = blockedFolder ? scratch / "不是文件夹\\album.txt" : scratch / "album.txt";
        if (!blockedFolder) {
            ASSERT_EQ(compose::SaveAlbumFile(path, before), "");
        }
        // "<missing>" is the same value FileText gives for a file that is not there.
        const std::string kept = blockedFolder ? std::string("<missing>") : FileText(path);
        c.arrange(scratch.Path(), path);
        // Names are taken after arranging, so the obstacle itself is part of the expected listing.
        const std::vector<std::string> namesBefore = testing_support::NamesIn(scratch.Path());

        const std::string error = compose::SaveAlbumFile(path, after);
        // The error names the full path and contains a word for the cause of the failure.
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << error;
        EXPECT_EQ(testing_support::NamesIn(scratch.Path()), namesBefore) << "no temporary file left behind";
        // Only the read-only case still has the earlier file, because the folder case removed it
        // while arranging.
        if (std::string(c.name).find("read-only") != std::string::npos) {
            EXPECT_EQ(FileText(path), kept);
            EXPECT_TRUE(compose::LoadAlbumFile(path).read.album.entries == before.entries);
        }
    }
}

TEST(AlbumTest, TheFileLivesInTheUsersApplicationDataFolder) {
    const std::optional<std::string> saved = testing_support::Variable("APPDATA");
    ScratchFolder scratch;
    // With or without a trailing backslash the result is the same path, with no doubled separator.
    const std::string folders[] = {scratch.Path(), scratch.Path() + "\\"};
    for (const std::string& folder : folders) {
        testing_support::SetVariable("APPDATA", folder);
        EXPECT_EQ(compose::AlbumFilePath(), scratch.Path() + "\\Vorlin表情合成机\\album.txt");
    }
    // Without APPDATA there is no album path, and AlbumFilePath returns an empty string.
    testing_support::SetVariable("APPDATA", std::nullopt);
    EXPECT_EQ(compose::AlbumFilePath(), "");
    testing_support::SetVariable("APPDATA", saved);
}

}  // namespace
