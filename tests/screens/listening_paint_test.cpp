// What the listening screen paints: a golden picture of the whole screen in
// each Pocket PC profile, and pixel probes of each repaint path.
//
// The goldens are tests/golden/listening_<profile>.png. They change only on
// purpose: run the tests once with VANE_UPDATE_GOLDEN=1 to rewrite them,
// look at them and commit them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/main_window.h"
#include "screens/listening/listening_geometry.h"
#include "tests/screens/listening_rig.h"
#include "tests/screens/golden_picture.h"
#include "tools/qelgen/media.h"

namespace vane {
namespace {

using testing::ListeningRig;
using testing::SecondSentences;

constexpr std::uint32_t kPenPixel = 0x5B8EB8;  // the frame colour
constexpr std::uint32_t kWhitePixel = 0xFFFFFF;

struct PaintCase {
    const char* name;
    ProfileId profile;
};

class ListeningPaintTest : public ::testing::TestWithParam<PaintCase> {
protected:
    const ListeningGeometry& g() const { return ListeningGeometryOf(GetParam().profile); }
    testing::ListeningRigOptions Options() const {
        testing::ListeningRigOptions options;
        options.profile = GetParam().profile;
        return options;
    }
};

bool IsRed(std::uint32_t pixel) {
    return (pixel >> 16 & 0xFF) > 200 && (pixel >> 8 & 0xFF) < 80 && (pixel & 0xFF) < 80;
}

int RedPixels(ListeningRig& rig, int top, int bottom, int right) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < right; ++x) count += IsRed(rig.Pixel(x, y)) ? 1 : 0;
    return count;
}

TEST_P(ListeningPaintTest, TheWholeScreenMatchesItsGolden) {
    qelgen::ListenCoursePlan course = SecondSentences(4);
    course.currentSentence = 1;
    ListeningRig rig(course, Options());
    rig.Command(7);  // A marked
    rig.Command(1);  // stopped
    rig.PixelAfterPaint(0, 0);
    const gfx::Surface& screen = *rig.ctx().shell.backBuffer;
    testing::ExpectGoldenPicture(screen, std::string("listening_") + GetParam().name);
}

TEST_P(ListeningPaintTest, TheSentenceAndTranslationFramesGiveWayToTheNotes) {
    qelgen::ListenCoursePlan course = SecondSentences(2);
    course.sentences[0].notes = {u"note: 注释"};
    ListeningRig rig(course, Options());
    const int dividerY = g().translationFrame.top;
    EXPECT_EQ(rig.PixelAfterPaint(g().textArea.left, g().textArea.top + 5), kPenPixel);
    EXPECT_EQ(rig.Pixel(120, dividerY), kPenPixel);
    rig.Command(2);
    EXPECT_EQ(rig.PixelAfterPaint(120, dividerY), kWhitePixel);
}

TEST_P(ListeningPaintTest, TheSpokenPartOfTimedWordsTurnsRed) {
    qelgen::ListenCoursePlan course = SecondSentences(2);
    course.timedWords = true;
    course.timedWordsInText1 = true;
    course.sentences[0].timedWords = {{0, 8, 400, 0}, {9, 2, 400, 400}};
    ListeningRig rig(course, Options());
    const TextLayout& view = rig.views().combined;
    const int top = view.top;
    const int bottom = view.top + view.lineHeight;
    rig.PixelAfterPaint(0, 0);
    EXPECT_EQ(RedPixels(rig, top, bottom, rig.ctx().profile->screenWidth), 0);
    rig.Buffers(3);
    // Only the highlight is asked for, and drawn over what is there.
    EXPECT_EQ(rig.ctx().repaintFlags & ~0x2C, 0);
    RenderBackBuffer(rig.ctx());
    const int partly = RedPixels(rig, top, bottom, rig.ctx().profile->screenWidth);
    EXPECT_GT(partly, 0);
    rig.Buffers(3);
    RenderBackBuffer(rig.ctx());
    EXPECT_GT(RedPixels(rig, top, bottom, rig.ctx().profile->screenWidth), partly);
}

TEST_P(ListeningPaintTest, APictureIsDrawnInItsArea) {
    qelgen::ListenCoursePlan course = SecondSentences(2);
    course.pictures = {qelgen::CheckerPng(40, 40, 0xF4D03F, 0xF4D03F)};
    course.sentences[0].picture = 0;
    ListeningRig rig(course, Options());
    const int middle = (g().pictureLeft + g().pictureRight) / 2;
    EXPECT_EQ(rig.PixelAfterPaint(middle, g().pictureTop + g().pictureHeight / 2), 0xF4D03Fu);
    rig.Command(0);  // the picture hidden
    EXPECT_NE(rig.PixelAfterPaint(middle, g().pictureTop + g().pictureHeight / 2), 0xF4D03Fu);
}

// With timed words drawn over it, a picture taller than the ordinary area
// is drawn whole up to the taller allowance, and the white below starts
// under it.
TEST_P(ListeningPaintTest, ATallPictureWithTimedWordsIsDrawnWhole) {
    constexpr std::uint32_t kYellow = 0xF4D03F;
    const int height = g().pictureTimedHeight - 21;  // 420 at VGA
    ASSERT_GT(height, g().pictureHeight);
    qelgen::ListenCoursePlan course = SecondSentences(2);
    course.timedWords = true;
    course.timedWordsInText1 = true;
    course.pictures = {qelgen::CheckerPng(g().pictureRight - g().pictureLeft, height, kYellow, kYellow)};
    course.sentences[0].picture = 0;
    course.sentences[0].timedWords = {{0, 8, 400, 0}};
    ListeningRig rig(course, Options());
    const int x = g().pictureLeft + 1;
    EXPECT_EQ(rig.PixelAfterPaint(x, g().pictureTop + 1), kYellow);
    EXPECT_EQ(rig.Pixel(x, g().pictureTop + g().pictureHeight + 5), kYellow);
    EXPECT_EQ(rig.Pixel(x, g().pictureTop + height - 1), kYellow);
    EXPECT_EQ(rig.Pixel(x, g().pictureTop + height + 1), kWhitePixel);
}

// A title repaint also brings back the toolbar and the time box, but not
// the text area.
TEST_P(ListeningPaintTest, ATitleOnlyRepaintAlsoPaintsTheToolbarAndTimeButNotTheBody) {
    ListeningRig rig(SecondSentences(2), Options());
    rig.PixelAfterPaint(0, 0);
    gfx::Surface& screen = *rig.ctx().shell.backBuffer;
    const auto paintOver = [&](int x, int y) {
        const std::uint32_t was = rig.Pixel(x, y);
        screen.pixels[static_cast<std::size_t>(y) * screen.width + x] = 0x123456;
        return was;
    };
    const int bodyX = 100;
    const int bodyY = g().textArea.top + 20;
    const int timeX = g().timeBox.left + 2;
    const int timeY = g().timeBox.top + 2;
    const int buttonX = g().firstButtonX + g().buttonWidth * 3 + g().buttonWidth / 2;
    const int buttonY = g().toolbarTop + g().buttonHeight / 2;
    paintOver(bodyX, bodyY);
    const std::uint32_t time = paintOver(timeX, timeY);
    const std::uint32_t button = paintOver(buttonX, buttonY);
    rig.ctx().repaintFlags = repaint::kTitleOnly;
    RenderBackBuffer(rig.ctx());
    EXPECT_EQ(rig.Pixel(bodyX, bodyY), 0x123456u);
    EXPECT_EQ(rig.Pixel(timeX, timeY), time);
    EXPECT_EQ(rig.Pixel(buttonX, buttonY), button);
}

// Every profile paints each path: the full screen with a picture and timed
// words, the highlight alone, the notes, the picture hidden, the time alone.
class ListeningPaintSmokeTest : public ::testing::TestWithParam<PaintCase> {};

TEST_P(ListeningPaintSmokeTest, EveryRepaintPathPaintsInsideTheScreen) {
    qelgen::ListenCoursePlan course = SecondSentences(3);
    course.timedWords = true;
    course.timedWordsInText1 = true;
    course.pictures = {qelgen::CheckerPng(300, 300, 0xF4D03F, 0x5DADE2)};
    for (std::size_t i = 0; i < course.sentences.size(); ++i) {
        course.sentences[i].picture = 0;
        course.sentences[i].notes = {u"a note that is long enough to wrap over more than one line of the notes"};
        course.sentences[i].timedWords = {{0, 8, 500, static_cast<std::uint32_t>(1000 * i)}};
    }
    testing::ListeningRigOptions options;
    options.profile = GetParam().profile;
    ListeningRig rig(course, options);
    const ListeningGeometry& g = ListeningGeometryOf(GetParam().profile);
    EXPECT_EQ(rig.PixelAfterPaint(g.textArea.left, g.textArea.top + 3), kPenPixel);
    rig.Buffers(4);
    RenderBackBuffer(rig.ctx());
    for (const CommandId id : {2u, 2u, 0u, 5u, 5u, 7u, 6u, 7u}) {
        rig.Command(id);
        RenderBackBuffer(rig.ctx());
    }
    rig.Ticks(1);
    rig.ctx().repaintFlags = 4;
    RenderBackBuffer(rig.ctx());
    EXPECT_EQ(rig.state().ab, ABState::Loop);
}

INSTANTIATE_TEST_SUITE_P(AllProfiles, ListeningPaintSmokeTest,
                         ::testing::Values(PaintCase{"vga", ProfileId::Vga}, PaintCase{"qvga", ProfileId::QvgaPocketPc},
                                           PaintCase{"smartphone", ProfileId::QvgaSmartphone},
                                           PaintCase{"landscape", ProfileId::Landscape},
                                           PaintCase{"small", ProfileId::Small}),
                         [](const ::testing::TestParamInfo<PaintCase>& info) { return std::string(info.param.name); });

const PaintCase kPaintCases[] = {{"vga", ProfileId::Vga}, {"qvga", ProfileId::QvgaPocketPc}};

INSTANTIATE_TEST_SUITE_P(Profiles, ListeningPaintTest, ::testing::ValuesIn(kPaintCases),
                         [](const ::testing::TestParamInfo<PaintCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
