// The own-parts folder: parts written whole with their index, read back into the engine, damaged
// files skipped with a notice naming them while the others load, a crash between the part's file
// and the index losing nothing, renaming and removing.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "compose/codecs/picture_files.h"
#include "compose/ownparts/own_part_index.h"
#include "compose/ownparts/part_making.h"
#include "compose/parts/own_parts.h"
#include "ownparts/own_part_store.h"
#include "tests/fixtures/ownpart_fixtures.h"
#include "tests/support/files.h"

namespace {

using compose::Layer;
using testing_fixtures::WriteOwnPartFixture;
using testing_support::ReadFileBytes;
using testing_support::ScratchFolder;

// Installed own parts are process-wide engine state, so each test starts and ends with none
// installed and cannot see another test's parts.
class OwnPartStore : public ::testing::Test {
protected:
    void SetUp() override { compose::UninstallAllOwnParts(); }
    void TearDown() override { compose::UninstallAllOwnParts(); }

    // The store's folder is a subfolder of the scratch folder and does not exist until the first
    // add makes it.
    std::string Parts() const { return store_ / "自制部件"; }

    // The fixture is first copied into the pictures_ scratch folder, so the source picture never
    // lies inside the store; leaving name empty lets the store choose the name.
    ownparts::AddResult Add(const std::string& fixture, Layer layer, const std::string& name = std::string()) {
        ownparts::AddRequest request;
        request.layer = layer;
        request.file = WriteOwnPartFixture(pictures_, fixture);
        request.name = name;
        return ownparts::AddOwnPart(Parts(), request);
    }

    // The kept file's path is built here on its own, <parts>\<layer word>\<code>.png, so tests can
    // damage or delete it directly and then check what the store does.
    std::string PartFile(Layer layer, const std::string& code) const {
        return Parts() + "\\" + compose::LayerWord(layer) + "\\" + code + ".png";
    }

    ScratchFolder store_{"ownparts_store"};
    ScratchFolder pictures_{"ownparts_pictures"};
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(OwnPartStore, AnAddedPartIsWrittenListedAndInstalledAndReadsBackInAFreshRun) {
    const ownparts::AddResult added = Add("alpha.png", Layer::Face, "红球");
    ASSERT_EQ(added.outcome, ownparts::AddOutcome::Added) << added.message;
    // The code is derived only from the layer and the picture's fingerprint.
    EXPECT_EQ(added.code, compose::OwnPartCode(Layer::Face, added.fingerprint));
    EXPECT_EQ(added.name, "红球");
    EXPECT_EQ(added.message, "已添加脸型“红球”（" + added.code + "）");
    EXPECT_TRUE(compose::HasOwnPart(Layer::Face, added.fingerprint));
    // Sorted by their bytes in the code page.
    EXPECT_EQ(testing_support::NamesIn(Parts()), (std::vector<std::string>{"部件.txt", "脸型"}));
    const testing_support::FileBytes kept = ReadFileBytes(PartFile(Layer::Face, added.code));
    ASSERT_FALSE(kept.empty());
    // The index is parsed from disk, not taken from the engine, so this checks what a later run
    // will read.
    const compose::OwnPartIndexRead index = compose::ReadOwnPartIndex(testing_support::ReadFileText(Parts() + "\\部件.txt"));
    ASSERT_EQ(index.entries.size(), 1u);
    EXPECT_EQ(index.entries[0].fingerprint, added.fingerprint);
    EXPECT_EQ(index.entries[0].name, "红球");

    // Emptying the engine and loading from the folder stands in for a fresh run: everything
    // checked after this comes from disk.
    compose::UninstallAllOwnParts();
    const ownparts::LoadReport load = ownparts::LoadOwnParts(Parts());
    EXPECT_EQ(load.installed, 1);
    EXPECT_TRUE(load.notices.empty());
    EXPECT_EQ(compose::PartDisplayName(Layer::Face, compose::OwnPartNumber(added.fingerprint)), "自制：红球");
    // Only the size is compared: the high-resolution image installed on load has as many bytes as
    // the kept file.
    EXPECT_EQ(compose::OwnPartImage(Layer::Face, added.fingerprint, compose::PartResolution::High).size, kept.size());
}

TEST_F(OwnPartStore, TheSamePictureTwiceIsKeptOnceAndSaysUnderWhichName) {
    const ownparts::AddResult first = Add("deep16.png", Layer::Gesture, "绿块");
    ASSERT_EQ(first.outcome, ownparts::AddOutcome::Added) << first.message;
    const ownparts::AddResult again = Add("deep16.png", Layer::Gesture, "别的名字");
    // The second add is recognised by its picture, not by its name, and reports the part already
    // there.
    EXPECT_EQ(again.outcome, ownparts::AddOutcome::AlreadyThere);
    EXPECT_EQ(again.code, first.code);
    // The kept name wins; the new name given with the second add is dropped.
    EXPECT_EQ(again.name, "绿块");
    EXPECT_TRUE(Contains(again.message, "已是自制部件手势“绿块”（" + first.code + "）")) << again.message;
    // The layer still holds a single part, so nothing was written or installed twice.
    EXPECT_EQ(compose::OwnPartsOf(Layer::Gesture).size(), 1u);
}

TEST_F(OwnPartStore, DamagedFilesAreSkippedWithANoticeNamingThemAndTheOthersLoad) {
    const ownparts::AddResult truncated = Add("alpha.png", Layer::Face);
    const ownparts::AddResult replaced = Add("palette_trns.png", Layer::Eyes);
    const ownparts::AddResult garbage = Add("picture.bmp", Layer::Gesture);
    const ownparts::AddResult missing = Add("frames.gif", Layer::Eyes);
    const ownparts::AddResult intact = Add("deep16.png", Layer::Face);
    // Every add must succeed before damage is done, otherwise the notices below would not match.
    for (const auto* added : {&truncated, &replaced, &garbage, &missing, &intact}) {
        ASSERT_EQ(added->outcome, ownparts::AddOutcome::Added) << added->message;
    }
    const std::string truncatedFile = PartFile(Layer::Face, truncated.code);
    const std::string replacedFile = PartFile(Layer::Eyes, replaced.code);
    const std::string garbageFile = PartFile(Layer::Gesture, garbage.code);
    const std::string missingFile = PartFile(Layer::Eyes, missing.code);
    testing_support::FileBytes cut = ReadFileBytes(truncatedFile);
    // Halving cuts the PNG partway, so the file still exists but no longer decodes.
    cut.resize(cut.size() / 2);
    ASSERT_TRUE(testing_support::WriteFileBytes(truncatedFile, cut));
    // A whole, valid part, but not the one the code names.
    ASSERT_TRUE(testing_support::WriteFileBytes(replacedFile, ReadFileBytes(PartFile(Layer::Face, intact.code))));
    // 5000 bytes of one repeated value, which is no picture of any kind.
    ASSERT_TRUE(testing_support::WriteFileBytes(garbageFile, testing_support::FileBytes(5000, 0x5A)));
    ASSERT_TRUE(DeleteFileA(missingFile.c_str()));

    compose::UninstallAllOwnParts();
    const ownparts::LoadReport load = ownparts::LoadOwnParts(Parts());
    // Of the five parts only the untouched one is installed.
    EXPECT_EQ(load.installed, 1);
    // The notices are expected in this order: the three damaged files, then the missing one.
    ASSERT_EQ(load.notices.size(), 4u);
    EXPECT_TRUE(Contains(load.notices[0], "“" + truncatedFile + "”已损坏")) << load.notices[0];
    EXPECT_TRUE(Contains(load.notices[1], "“" + replacedFile + "”已损坏")) << load.notices[1];
    EXPECT_TRUE(Contains(load.notices[2], "“" + garbageFile + "”已损坏")) << load.notices[2];
    EXPECT_EQ(load.notices[3], "自制部件“" + missingFile + "”不见了，已跳过");
    EXPECT_TRUE(compose::HasOwnPart(Layer::Face, intact.fingerprint));
    EXPECT_FALSE(compose::HasOwnPart(Layer::Face, truncated.fingerprint));
    // replacedFile holds a valid picture, yet it is refused because its content does not match the
    // code it is stored under.
    EXPECT_FALSE(compose::HasOwnPart(Layer::Eyes, replaced.fingerprint));

    // Offered again, a damaged part is written anew under its old name.
    const ownparts::AddResult repaired = Add("alpha.png", Layer::Face, "新名字");
    // Adding the same picture again rewrites the damaged file rather than reporting it already
    // there.
    EXPECT_EQ(repaired.outcome, ownparts::AddOutcome::Added) << repaired.message;
    // The name stays the one recorded at the first add; "新名字" is ignored.
    EXPECT_EQ(repaired.name, truncated.name);
    EXPECT_TRUE(compose::HasOwnPart(Layer::Face, truncated.fingerprint));
}

TEST_F(OwnPartStore, APartFileTheIndexDoesNotNameIsIgnoredAsAfterACrashBetweenTheTwoWrites) {
    const ownparts::AddResult added = Add("alpha.png", Layer::Face);
    ASSERT_EQ(added.outcome, ownparts::AddOutcome::Added) << added.message;
    const std::string indexPath = Parts() + "\\部件.txt";
    const testing_support::FileBytes indexBefore = ReadFileBytes(indexPath);
    // The state a crash after the first part's file and before the index leaves.
    ASSERT_TRUE(DeleteFileA(indexPath.c_str()));
    compose::UninstallAllOwnParts();
    ownparts::LoadReport load = ownparts::LoadOwnParts(Parts());
    // With no index, the part file that is still on disk installs nothing and raises no notice.
    EXPECT_EQ(load.installed, 0);
    EXPECT_TRUE(load.notices.empty());
    EXPECT_FALSE(compose::HasOwnPart(Layer::Face, added.fingerprint));
    // Adding the picture again finishes the import.
    const ownparts::AddResult again = Add("alpha.png", Layer::Face);
    EXPECT_EQ(again.outcome, ownparts::AddOutcome::Added) << again.message;
    // The rewritten index matches the old one byte for byte, so the repeated add ends in the same
    // state as the first.
    EXPECT_EQ(ReadFileBytes(indexPath), indexBefore);
}

// Two 240-px pictures, different in their last pixel only, with the same fingerprint: a square of
// the canvas's side is the part as it is, so the files make parts whose codes are the same.
std::pair<compose::Picture, compose::Picture> PicturesSharingAFingerprint() {
    compose::Picture picture;
    picture.width = picture.height = 240;
    // A transparent canvas with an opaque 120×120 square at 60…179 in each direction.
    picture.pixels.assign(240 * 240, 0);
    for (int y = 60; y < 180; ++y) {
        for (int x = 60; x < 180; ++x) picture.pixels[static_cast<std::size_t>(y) * 240 + x] = 0xFF3070C0;
    }
    // The birthday bound: among a few thousand last pixels of 24 bits, two share a fingerprint.
    std::map<std::uint32_t, std::uint32_t> colourOf;
    // The loop has no upper bound: it ends only when two colours of the last pixel give the same
    // fingerprint.
    for (std::uint32_t colour = 0;; ++colour) {
        picture.pixels.back() = 0xFF000000 | colour;
        // emplace leaves the map unchanged on a repeat and returns the entry already there, whose
        // value is the earlier colour.
        const auto [seen, added] = colourOf.emplace(compose::PartFingerprint(picture), colour);
        if (added) continue;
        compose::Picture other = picture;
        other.pixels.back() = 0xFF000000 | seen->second;
        // The current picture and a copy whose last pixel holds the earlier colour: different
        // pixels, same fingerprint.
        return {picture, other};
    }
}

TEST_F(OwnPartStore, AnotherPictureSharingAKeptPartsCodeNeverReplacesIt) {
    const auto [first, second] = PicturesSharingAFingerprint();
    // Preconditions: the pictures really differ, and their fingerprints really match.
    ASSERT_NE(first.pixels, second.pixels);
    ASSERT_EQ(compose::PartFingerprint(first), compose::PartFingerprint(second));
    ownparts::AddRequest request;
    request.layer = Layer::Face;
    request.file = pictures_ / "first.png";
    ASSERT_TRUE(testing_support::WriteFileBytes(request.file, compose::EncodePng(first)));
    // No name is given, so the part is kept as "first", from the file name, as the refusal message
    // below shows.
    const ownparts::AddResult kept = ownparts::AddOwnPart(Parts(), request);
    ASSERT_EQ(kept.outcome, ownparts::AddOutcome::Added) << kept.message;
    const testing_support::FileBytes keptBytes = ReadFileBytes(PartFile(Layer::Face, kept.code));

    request.file = pictures_ / "second.png";
    ASSERT_TRUE(testing_support::WriteFileBytes(request.file, compose::EncodePng(second)));
    const ownparts::AddResult refused = ownparts::AddOwnPart(Parts(), request);
    // The clash is refused outright; neither picture replaces the other.
    EXPECT_EQ(refused.outcome, ownparts::AddOutcome::Refused);
    EXPECT_EQ(refused.message, "无法添加“" + request.file + "”：它的编号 " + kept.code + " 与已有的自制部件“first”相同，却是另一张图片");
    // The kept file is byte for byte what it was before the refused add.
    EXPECT_EQ(ReadFileBytes(PartFile(Layer::Face, kept.code)), keptBytes);
}

TEST_F(OwnPartStore, AnImportWhoseIndexCannotBeWrittenLeavesNothingBehind) {
    ASSERT_TRUE(CreateDirectoryA(Parts().c_str(), nullptr));
    const std::string indexPath = Parts() + "\\部件.txt";
    // An empty index made read-only before any add, so the part's file can be written but the
    // index cannot.
    ASSERT_TRUE(testing_support::WriteFileText(indexPath, ""));
    ASSERT_TRUE(SetFileAttributesA(indexPath.c_str(), FILE_ATTRIBUTE_READONLY));
    const ownparts::AddResult refused = Add("alpha.png", Layer::Face, "球");
    // Cleared right after the add and before the checks, so the scratch folder can be removed even
    // if a check fails.
    SetFileAttributesA(indexPath.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(refused.outcome, ownparts::AddOutcome::NotWritten);
    EXPECT_TRUE(Contains(refused.message, "无法写入“" + indexPath + "”")) << refused.message;
    // Neither the part's file nor the kind's folder made for it is left.
    EXPECT_EQ(testing_support::NamesIn(Parts()), (std::vector<std::string>{"部件.txt"}));
    // Nothing was installed either, so the engine and the folder agree.
    EXPECT_FALSE(compose::HasOwnPart(Layer::Face, refused.fingerprint));
}

TEST_F(OwnPartStore, AnIndexLineThatIsNoPartIsToldAndTheRestLoads) {
    const ownparts::AddResult added = Add("alpha.png", Layer::Face, "球");
    ASSERT_EQ(added.outcome, ownparts::AddOutcome::Added) << added.message;
    const std::string indexPath = Parts() + "\\部件.txt";
    // A nonsense first line, then the real part's line in the form "<code> <name>", each line
    // ending in CRLF.
    ASSERT_TRUE(testing_support::WriteFileText(indexPath, "胡言乱语\r\n" + added.code + " 球\r\n"));
    compose::UninstallAllOwnParts();
    const ownparts::LoadReport load = ownparts::LoadOwnParts(Parts());
    EXPECT_EQ(load.installed, 1);
    ASSERT_EQ(load.notices.size(), 1u);
    // Lines are counted from 1, and the notice names the index file.
    EXPECT_EQ(load.notices[0], "自制部件的索引“" + indexPath + "”第 1 行不是部件，已跳过");
}

TEST_F(OwnPartStore, RenamingRewritesTheIndexAndTheInstalledName) {
    const ownparts::AddResult added = Add("picture.bmp", Layer::Gesture, "旧名");
    ASSERT_EQ(added.outcome, ownparts::AddOutcome::Added) << added.message;
    // An empty result means success; the new name is trimmed before it is stored.
    EXPECT_EQ(ownparts::RenameOwnPart(Parts(), Layer::Gesture, added.fingerprint, "  新名  "), "");
    EXPECT_EQ(compose::PartDisplayName(Layer::Gesture, compose::OwnPartNumber(added.fingerprint)), "自制：新名");
    const compose::OwnPartIndexRead index = compose::ReadOwnPartIndex(testing_support::ReadFileText(Parts() + "\\部件.txt"));
    ASSERT_EQ(index.entries.size(), 1u);
    EXPECT_EQ(index.entries[0].name, "新名");
    // A name of only spaces is refused with a message.
    EXPECT_NE(ownparts::RenameOwnPart(Parts(), Layer::Gesture, added.fingerprint, "   "), "");
    // Asking for the same fingerprint under another layer names the code that layer would give it,
    // which does not exist.
    EXPECT_EQ(ownparts::RenameOwnPart(Parts(), Layer::Eyes, added.fingerprint, "名"), "没有自制部件 " +
                                                                                       compose::OwnPartCode(Layer::Eyes, added.fingerprint));
}

TEST_F(OwnPartStore, RemovingTakesThePartOutOfTheIndexTheFolderAndTheEngine) {
    const ownparts::AddResult kept = Add("deep16.png", Layer::Face);
    const ownparts::AddResult removed = Add("alpha.png", Layer::Face);
    ASSERT_EQ(removed.outcome, ownparts::AddOutcome::Added) << removed.message;
    // IsKeptPart reads the folder, which is why it is checked on both sides of the removal
    // alongside the engine.
    EXPECT_TRUE(ownparts::IsKeptPart(Parts(), Layer::Face, removed.fingerprint));
    EXPECT_EQ(ownparts::RemoveOwnPart(Parts(), Layer::Face, removed.fingerprint), "");
    EXPECT_FALSE(ownparts::IsKeptPart(Parts(), Layer::Face, removed.fingerprint));
    EXPECT_FALSE(compose::HasOwnPart(Layer::Face, removed.fingerprint));
    EXPECT_FALSE(testing_support::FileExists(PartFile(Layer::Face, removed.code)));
    EXPECT_TRUE(compose::HasOwnPart(Layer::Face, kept.fingerprint));
    // A second removal finds nothing and says which code is missing.
    EXPECT_EQ(ownparts::RemoveOwnPart(Parts(), Layer::Face, removed.fingerprint), "没有自制部件 " + removed.code);
    compose::UninstallAllOwnParts();
    // Reloading from disk installs only the part that was not removed.
    EXPECT_EQ(ownparts::LoadOwnParts(Parts()).installed, 1);
}

TEST_F(OwnPartStore, AMissingFolderHoldsNoPartAndTellsNothing) {
    // The folder is never created; loading from it must neither fail nor add a notice.
    const ownparts::LoadReport load = ownparts::LoadOwnParts(store_ / "不存在");
    EXPECT_EQ(load.installed, 0);
    EXPECT_TRUE(load.notices.empty());
}

}  // namespace
