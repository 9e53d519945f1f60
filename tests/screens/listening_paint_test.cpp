// What the listening screen paints: a golden picture of the whole screen in
// each Pocket PC profile, and pixel probes of each repaint path.
//
// The goldens are tests/golden/listening_<profile>.png. They change only on
// purpose: run the tests once with VANE_UPDATE_GOLDEN=1 to rewrite them,
// look at them and commit them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/main_window.h"
#include "profiles/listening_geometry.h"
#include "screens/listening/listening_playback.h"
#include "tests/screens/listening_rig.h"
#include "tests/screens/golden_picture.h"
#include "tools/qelgen/media.h"

namespace vane {
namespace {

using testing::ListeningRig;
using testing::SecondSentences;
namespace command = listening_command;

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
    rig.Command(command::kAB);  // A marked
    rig.Command(command::kPlayStop);  // stopped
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
    rig.Command(command::kNotes);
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
    rig.Command(command::kPicture);  // the picture hidden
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
    for (const CommandId id : {command::kNotes, command::kNotes, command::kPicture, command::kContent,
                               command::kContent, command::kAB, command::kNext, command::kAB}) {
        rig.Command(id);
        RenderBackBuffer(rig.ctx());
    }
    rig.Ticks(1);
    rig.ctx().repaintFlags = 4;
    RenderBackBuffer(rig.ctx());
    EXPECT_EQ(rig.state().ab, ABState::Loop);
}

const PaintCase kAllProfiles[] = {{"vga", ProfileId::Vga},
                                  {"qvga", ProfileId::QvgaPocketPc},
                                  {"smartphone", ProfileId::QvgaSmartphone},
                                  {"landscape", ProfileId::Landscape},
                                  {"small", ProfileId::Small}};

std::string CaseName(const ::testing::TestParamInfo<PaintCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(AllProfiles, ListeningPaintSmokeTest, ::testing::ValuesIn(kAllProfiles), CaseName);

// The outlined timed lines and the plain lines beside them, in every profile.
class ListeningTimedTextTest : public ::testing::TestWithParam<PaintCase> {
protected:
    const ListeningGeometry& g() const { return ListeningGeometryOf(GetParam().profile); }

    // A one-sentence course whose sentence is all one timed word.
    ListeningRig Open(std::u16string text, std::u16string translation) {
        qelgen::ListenCoursePlan course = SecondSentences(1);
        course.timedWords = true;
        course.timedWordsInText1 = true;
        course.sentences[0].text = text;
        course.sentences[0].translation = translation;
        course.sentences[0].timedWords = {{0, static_cast<std::uint8_t>(text.size()), 800, 0}};
        testing::ListeningRigOptions options;
        options.profile = GetParam().profile;
        return ListeningRig(course, options);
    }

    // The text area inside its frame, above the sentence bar and its thumb.
    gfx::Rect TextRows() const {
        const int bottom = std::min<int>({g().textArea.bottom - 2, g().markerTop, g().strip.top});
        return {g().textArea.left + 2, g().textArea.top + 2, g().textArea.right - 2, bottom};
    }
};

int Red(std::uint32_t p) { return static_cast<int>(p >> 16 & 0xFF); }
int Blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }

// The sentence's outline (blue) ends above the first row of the plain
// translation below it (red): descenders, the cloze underline and the
// outline fit in their own line.
TEST_P(ListeningTimedTextTest, AnOutlinedLineEndsAboveTheLineBelow) {
    ListeningRig rig = Open(u"Jug gypsy ____.", u"早上好，安娜。");
    rig.PixelAfterPaint(0, 0);
    ASSERT_EQ(rig.views().combined.lineCount, 2u);
    const gfx::Rect area = TextRows();
    int lowestBlue = -1;
    int highestRed = area.bottom;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const std::uint32_t p = rig.Pixel(x, y);
            if (Blue(p) > Red(p) + 40) lowestBlue = std::max(lowestBlue, y);
            if (Red(p) > Blue(p) + 40) highestRed = std::min(highestRed, y);
        }
    }
    ASSERT_GE(lowestBlue, 0);
    ASSERT_LT(highestRed, area.bottom);
    EXPECT_LT(lowestBlue, highestRed);
}

// A mark too small to hold a white inside is drawn solid in the outline's
// colour, not as a hollow box; a letter keeps its white inside. (Marks
// whose ink is a rectangle, so that their outline is one too.)
TEST_P(ListeningTimedTextTest, MarksInAnOutlinedLineAreSolidAndLettersHollow) {
    struct Case {
        const char16_t* text;
        bool whiteInside;
    };
    for (const Case& c : {Case{u".", false}, Case{u"-", false}, Case{u"_", false}, Case{u"O", true}}) {
        ListeningRig rig = Open(c.text, u"");
        rig.PixelAfterPaint(0, 0);
        const gfx::Rect area = TextRows();
        gfx::Rect ink{area.right, area.bottom, area.left, area.top};
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (rig.Pixel(x, y) == kWhitePixel) continue;
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                       std::max(ink.bottom, y + 1)};
            }
        }
        ASSERT_FALSE(ink.Empty()) << static_cast<char>(c.text[0]);
        int white = 0;
        for (int y = ink.top; y < ink.bottom; ++y)
            for (int x = ink.left; x < ink.right; ++x) white += rig.Pixel(x, y) == kWhitePixel ? 1 : 0;
        EXPECT_EQ(white > 0, c.whiteInside) << static_cast<char>(c.text[0]) << ": " << white;
    }
}

// The demo's later sentences have no picture of their own and keep the
// one before; a shorter sentence's lines start lower over it. What the
// next sentence leaves on screen is what a full repaint draws.
TEST_P(ListeningTimedTextTest, ASentenceDrawnOverAKeptPictureLeavesNoEarlierLine) {
    qelgen::ListenCoursePlan course = SecondSentences(2);
    course.timedWords = true;
    course.timedWordsInText1 = true;
    course.pictures = {qelgen::CheckerPng(160, 96, 0xF4D03F, 0x5DADE2)};
    const std::u16string longer = u"I am going to the library with my friends after school today.";
    course.sentences[0].text = longer;
    course.sentences[0].picture = 0;
    course.sentences[0].timedWords = {{0, static_cast<std::uint8_t>(longer.size()), 800, 0}};
    course.sentences[1].text = u"See you!";
    course.sentences[1].picture = 0xFFFF;
    course.sentences[1].timedWords = {{0, 8, 800, 1000}};
    testing::ListeningRigOptions options;
    options.profile = GetParam().profile;
    ListeningRig rig(course, options);
    const auto textArea = [&] {
        std::vector<std::uint32_t> pixels;
        const gfx::Rect area = TextRows();
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) pixels.push_back(rig.Pixel(x, y));
        return pixels;
    };
    // No audio buffer is played, so no highlight moves on.
    rig.PixelAfterPaint(0, 0);
    ASSERT_GT(rig.views().combined.lineCount, 2u);
    rig.Command(command::kNext);  // the next sentence
    ASSERT_EQ(rig.Sentence(), 1u);
    ASSERT_NE(rig.ctx().repaintFlags, repaint::kAll);
    RenderBackBuffer(rig.ctx());
    const std::vector<std::uint32_t> shown = textArea();
    rig.ctx().repaintFlags = repaint::kAll;
    RenderBackBuffer(rig.ctx());
    EXPECT_EQ(textArea(), shown);
}

INSTANTIATE_TEST_SUITE_P(AllProfiles, ListeningTimedTextTest, ::testing::ValuesIn(kAllProfiles), CaseName);

const PaintCase kPaintCases[] = {{"vga", ProfileId::Vga}, {"qvga", ProfileId::QvgaPocketPc}};

INSTANTIATE_TEST_SUITE_P(Profiles, ListeningPaintTest, ::testing::ValuesIn(kPaintCases), CaseName);

}  // namespace
}  // namespace vane
