// Pressing "预览" in the real program: what the preview area shows, compared with the catalogue's
// artwork composed here, and how the production animation goes on around it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/e2e/pictures.h"
#include "tests/support/running_program.h"

namespace e2e {
namespace {

using testing_support::PumpUntil;
using testing_support::RunningProgram;
using testing_support::SeenBox;
using testing_support::SiteAtStart;

using testing_support::kDoneText;
using testing_support::kEyesList;
using testing_support::kFaceList;
using testing_support::kGestureBox;
using testing_support::kGestureList;
using testing_support::kProgressCaption;

constexpr DWORD kStartBoundMs = 30000;

// Rounding in GDI+'s blending may differ from ours by a little.
constexpr int kTolerance = 2;

unsigned ButtonFace() {
    const COLORREF colour = GetSysColor(COLOR_BTNFACE);
    return static_cast<unsigned>(GetRValue(colour)) << 16 | static_cast<unsigned>(GetGValue(colour)) << 8 |
           GetBValue(colour);
}

// The 30 x 30 area of the layer boxes once they are transparent: the white box 图片框4 lies
// beneath the layers in its 25 x 25 corner, the group box's face shows around it.
Pixels ExpectedLayerArea(const Selection& layers) {
    const Pixels preview = ExpectedPreview(layers);
    Pixels area = ComposeLayers(Selection{-1, 0, -1}, 30, 30, ButtonFace());
    for (int y = 0; y < preview.height; ++y) {
        for (int x = 0; x < preview.width; ++x) area.rgb[static_cast<std::size_t>(y * 30 + x)] = preview.At(x, y);
    }
    return area;
}

std::string Describe(const Selection& layers) {
    return "eyes " + std::to_string(layers.eyes) + ", gesture " + std::to_string(layers.gesture) + ", face " +
           std::to_string(layers.face);
}

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(program_.WaitUntilReady(kStartBoundMs)) << program_.Problem(); }

    // Chooses, previews and checks the picture while the animation runs and again once its
    // notice has been answered.
    void PreviewAndCheck(const Selection& choice, const Selection& shown) {
        SCOPED_TRACE(Describe(choice));
        program_.Choose(choice);
        ASSERT_TRUE(program_.Preview());
        EXPECT_EQ(IsWindowVisible(program_.Control(kGestureBox)) != FALSE, shown.gesture > 0);
        EXPECT_TRUE(SamePicture(program_.PreviewPixels(), ExpectedPreview(shown), kTolerance));
        EXPECT_TRUE(SamePicture(program_.LayerArea(), ExpectedLayerArea(shown), kTolerance));
        ASSERT_TRUE(program_.FinishAnimation());
        EXPECT_TRUE(SamePicture(program_.PreviewPixels(), ExpectedPreview(shown), kTolerance)) << "after the notice";
    }

    RunningProgram program_{SiteAtStart::Nobody};
};

TEST_F(PreviewTest, FirstPreviewShowsTheInitialChoicesWithoutHands) {
    EXPECT_EQ(program_.ChosenIndex(kEyesList), 0);
    EXPECT_EQ(program_.ChosenIndex(kGestureList), 0);
    EXPECT_EQ(program_.ChosenIndex(kFaceList), 0);
    EXPECT_TRUE(IsWindowVisible(program_.Control(kGestureBox)));
    EXPECT_TRUE(SamePicture(program_.LayerArea(), ComposeLayers(Selection{-1, 0, -1}, 30, 30, kWhite), 0))
        << "before any preview: a plain white square";

    PreviewAndCheck(Selection{0, 0, 0}, Selection{0, 0, 0});
}

TEST_F(PreviewTest, HandsComeGoAndComeBack) {
    const Selection steps[] = {
        {5, 0, 3},  // no hands yet
        {5, 4, 3},  // a gesture after "不使用"
        {5, 0, 3},  // hands gone, eyes and face stay
        {5, 4, 3},  // the same gesture back
        {5, 9, 3},  // another gesture straight after one
        {17, 9, 20},
    };
    for (const Selection& step : steps) PreviewAndCheck(step, step);
}

TEST_F(PreviewTest, SameChoicesGiveTheSamePictureEveryTime) {
    const Selection choice{10, 6, 12};
    PreviewAndCheck(choice, choice);
    const Pixels first = program_.PreviewPixels();
    const Pixels firstArea = program_.LayerArea();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(program_.Preview());
        // Clicks that come while the animation runs recompose as well.
        ASSERT_TRUE(program_.Preview());
        EXPECT_TRUE(SamePicture(program_.PreviewPixels(), first, 0));
        EXPECT_TRUE(SamePicture(program_.LayerArea(), firstArea, 0));
        ASSERT_TRUE(program_.FinishAnimation());
        EXPECT_TRUE(SamePicture(program_.PreviewPixels(), first, 0));
    }
}

TEST_F(PreviewTest, SecondClickRecomposesWithoutRestartingTheAnimation) {
    program_.Choose(Selection{1, 2, 3});
    ASSERT_TRUE(program_.Preview());
    ASSERT_TRUE(PumpUntil([&] { return program_.ProgressPosition() >= 30; }, 5000));
    ASSERT_TRUE(program_.Notices().empty());

    const Selection second{7, 8, 9};
    program_.Choose(second);
    const int before = program_.ProgressPosition();
    ASSERT_TRUE(program_.Preview());
    const int after = program_.ProgressPosition();
    EXPECT_GE(after, before) << "the bar went back: the animation restarted";
    EXPECT_TRUE(SamePicture(program_.PreviewPixels(), ExpectedPreview(second), kTolerance));

    // Watch the bar to the end: it only grows, until it empties as the notice comes.
    std::vector<int> positions{before, after};
    std::vector<SeenBox> notices;
    ASSERT_TRUE(PumpUntil(
        [&] {
            positions.push_back(program_.ProgressPosition());
            return !(notices = program_.Notices()).empty();
        },
        5000));
    for (std::size_t at = 1; at < positions.size(); ++at) {
        if (positions[at] == 0) {
            EXPECT_GE(positions[at - 1], 90) << "the bar emptied early, at sample " << at;
            break;
        }
        EXPECT_GE(positions[at], positions[at - 1]) << "sample " << at;
    }
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, kDoneText);

    ASSERT_TRUE(program_.AnswerNotice(1000).window != nullptr);
    ASSERT_TRUE(program_.WaitUntilSettled(5000));
    // One run, one notice: nothing else comes once the bar is empty.
    testing_support::PumpMessages(1500);
    EXPECT_TRUE(program_.Notices().empty());
    EXPECT_EQ(program_.ProgressPosition(), 0);
    EXPECT_EQ(program_.Text(kProgressCaption), "当前:0%");
    EXPECT_TRUE(SamePicture(program_.PreviewPixels(), ExpectedPreview(second), kTolerance));
}

TEST_F(PreviewTest, ListWithNothingChosenKeepsItsLayer) {
    PreviewAndCheck(Selection{2, 3, 4}, Selection{2, 3, 4});
    // Only a program can clear a drop-down list's choice; the layers it names stay as they were.
    PreviewAndCheck(Selection{-1, -1, 9}, Selection{2, 3, 9});
    PreviewAndCheck(Selection{11, 0, -1}, Selection{11, 0, 9});
}

TEST_F(PreviewTest, RandomCombinations) {
    std::mt19937 random(20240605);  // fixed: a failure can be replayed
    for (int round = 0; round < 6; ++round) {
        const Selection choice{static_cast<int>(random() % 30), static_cast<int>(random() % 11),
                               static_cast<int>(random() % 23)};
        PreviewAndCheck(choice, choice);
    }
}

}  // namespace
}  // namespace e2e
