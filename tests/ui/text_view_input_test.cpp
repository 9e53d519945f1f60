#include "ui/text_view_input.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ui/layout_fixtures.h"
#include "ui/text_layout_view.h"

namespace vane {
namespace {

using testing::MetricTextWidth;
using testing::TestDevice;
using testing::UseMetricFont;

// Two lines of words in a view from x 4, measured by a font of known widths.
class TextViewInput : public ::testing::Test {
protected:
    void SetUp() override {
        AppContext& ctx = device.ctx;
        UseMetricFont(ctx.textPainter);
        ASSERT_TRUE(CreateTextLayout(device.host, layout, 64));
        layout.left = 4;
        layout.top = 20;
        layout.width = 120;
        layout.height = 162;
        layout.lineHeight = 16;
        layout.linesPerPage = 10;
        layout.cjkWidth = 12;
        layout.latinWidth = 9;
        SetLayoutText(layout, WhichText::kText1, text);
        Reset(layout, &ctx.textPainter);
        Append(layout, static_cast<std::uint32_t>(text.size()), append_mode::kWordWrap, false);
        Finish(layout);
        ASSERT_EQ(layout.lineCount, 2u);
        // "beta" marked, its box drawn up to 3 pixels into "gamma".
        ASSERT_EQ(WordAtX(layout, WordX(u"alpha ") + 1, ctx.textPainter, 0, spans), 2);
        ASSERT_EQ(spans.selected, 1);
        ctx.markedWordTapX = static_cast<std::int16_t>(WordX(u"alpha "));
        ctx.markedWordTapWidth = static_cast<std::uint16_t>(WordX(u"alpha beta ") + 3 -
                                                            WordX(u"alpha "));
    }

    int WordX(std::u16string_view before) const { return layout.left + MetricTextWidth(before); }
    int Tap(int x, int y) { return HandleTextLayoutTap(device.ctx, layout, x, y, 0, spans); }

    const std::u16string text = u"alpha beta gamma delta epsilon zeta";
    TestDevice device;
    TextLayout layout;
    WordSpans spans;
};

TEST_F(TextViewInput, ASecondTapInsideTheMarkedWordLooksItUpAndOnePixelRightMarksAnother) {
    const int right = device.ctx.markedWordTapX + device.ctx.markedWordTapWidth;
    EXPECT_EQ(Tap(right - 1, 21), 2);
    EXPECT_EQ(spans.selected, 1);  // looked up, still marked
    EXPECT_EQ(Tap(right, 21), 2);
    EXPECT_EQ(spans.selected, 2);  // "gamma" marked instead
    EXPECT_EQ(spans.lineIndex, 0);
}

TEST_F(TextViewInput, TapsOnNoLineOrWithMarkingOffAreNotTaken) {
    EXPECT_EQ(Tap(30, 19), 0);       // above the view
    EXPECT_EQ(Tap(30, 20 + 33), 0);  // below the last line
    spans.lineIndex = -1;
    EXPECT_EQ(Tap(30, 21), 0);
}

TEST_F(TextViewInput, EnterLooksUpOnlyAMarkedWordThatStillFitsItsLine) {
    AppContext& ctx = device.ctx;
    EXPECT_EQ(HandleTextLayoutKey(ctx, layout, &spans, kKeyEnter), 2);
    EXPECT_EQ(HandleTextLayoutKey(ctx, layout, nullptr, kKeyEnter), 0);
    WordSpans stale = spans;
    stale.lineLength = 40;  // taken from a longer line before the text changed
    EXPECT_EQ(HandleTextLayoutKey(ctx, layout, &stale, kKeyEnter), 0);
    stale = spans;
    stale.selected = stale.wordCount;
    EXPECT_EQ(HandleTextLayoutKey(ctx, layout, &stale, kKeyEnter), 0);
    WordSpans off;
    EXPECT_EQ(HandleTextLayoutKey(ctx, layout, &off, kKeyEnter), 0);
}

// The look-up and the centred lines are what the view's owner gives.
std::u16string lookedUp;
TEST_F(TextViewInput, TheOwnersHooksLookUpTheMarkedWordAndPlaceCentredLines) {
    AppContext& ctx = device.ctx;
    ctx.textViewHooks.lookUpWord = [](AppContext&, std::u16string_view word) {
        lookedUp = std::u16string(word);
    };
    EXPECT_EQ(HandleTextLayoutKey(ctx, layout, &spans, kKeyEnter), 2);
    EXPECT_EQ(lookedUp, u"beta");

    // Line 0 drawn centred in font 0: "alpha beta gamma" is 3 words in a
    // 120-pixel view, so its first word starts right of x 4.
    const int leftmost = WordX(u"");
    EXPECT_EQ(Tap(leftmost + 1, 21), 2);
    EXPECT_EQ(spans.selected, 0);
    ctx.textViewHooks.centredLineFont = [](AppContext&, std::int64_t line) {
        return line == 0 ? 1 : 0;
    };
    spans.selected = 1;
    ctx.markedWordTapWidth = 0;
    EXPECT_EQ(Tap(leftmost + 1, 21), 0);  // nothing drawn there on a centred line
    EXPECT_EQ(spans.selected, 1);
}

TEST_F(TextViewInput, OtherKeysMoveTheMarkedWordAndStopAtTheEnd) {
    AppContext& ctx = device.ctx;
    EXPECT_EQ(HandleTextLayoutKey(ctx, layout, &spans, kKeyRight), 2);
    EXPECT_EQ(spans.selected, 2);
    EXPECT_EQ(HandleTextLayoutKey(ctx, layout, &spans, kKeyDown), 2);
    EXPECT_EQ(spans.lineIndex, 1);
    while (HandleTextLayoutKey(ctx, layout, &spans, kKeyRight) == 2) {
    }
    EXPECT_EQ(spans.selected + 1, spans.wordCount);
    // Without marking the keys move the view: a text of one page has nowhere to go.
    EXPECT_EQ(HandleTextLayoutKey(ctx, layout, nullptr, kKeyRight), 0);
}

struct MarkCase {
    const char* name;
    int x;
    int y;
    std::uint32_t firstVisible;
    int expected;
};

class HitScrollMarksTest : public ::testing::TestWithParam<MarkCase> {};

// A view from x 4, 120 wide (the strip 124-135), from y 20, 160 high, of 30
// lines with ten shown.
TEST_P(HitScrollMarksTest, HitsTheStripsOfTheMarksShown) {
    const MarkCase& c = GetParam();
    TextLayout layout;
    layout.left = 4;
    layout.width = 120;
    layout.top = 20;
    layout.height = 160;
    layout.flags = layout_flags::kCursorOnLastRow;
    layout.lineCount = 30;
    layout.linesShown = 10;
    layout.linesPerPage = 10;
    layout.firstVisibleLine = c.firstVisible;
    EXPECT_EQ(HitScrollMarks(layout, c.x, c.y), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Strip, HitScrollMarksTest,
    ::testing::Values(MarkCase{"left_of_the_strip", 123, 25, 5, scroll_mark::kNone},
                      MarkCase{"top_pixel_of_the_up_mark", 124, 20, 5, scroll_mark::kUp},
                      MarkCase{"strip_right_edge", 135, 31, 5, scroll_mark::kUp},
                      MarkCase{"right_of_the_strip", 136, 25, 5, scroll_mark::kNone},
                      MarkCase{"above_the_view", 124, 19, 5, scroll_mark::kNone},
                      MarkCase{"between_the_marks", 124, 32, 5, scroll_mark::kNone},
                      MarkCase{"top_of_the_down_mark", 124, 168, 5, scroll_mark::kDown},
                      MarkCase{"bottom_of_the_down_mark", 130, 179, 5, scroll_mark::kDown},
                      MarkCase{"below_the_view", 124, 180, 5, scroll_mark::kNone},
                      MarkCase{"first_line_shown_no_up_mark", 124, 20, 0, scroll_mark::kNone},
                      MarkCase{"last_line_shown_no_down_mark", 124, 170, 20, scroll_mark::kNone}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
