/*
 * Drives word pick and the row text box on the download centre's page view through PageScreenRig
 * at VGA, using pages built with PageBuilder. Keys, taps and Enter go to WordPickKey,
 * WordPickTapOnLine and ActivatePageItem; each returns kRepaint when something changed and 0
 * otherwise. A painted surface shows where the box and the marked word were drawn. Looked-up words
 * land in a global through the lookUpWord hook.
 */
#include "download/word_pick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "download/download_centre.h"
#include "download/download_work.h"
#include "download/page_links.h"
#include "download/page_paint.h"
#include "tests/download/page_screen_rig.h"
#include "tests/ui/layout_fixtures.h"
#include "ui/text_painter.h"
#include "tools/qelgen/page_builder.h"

namespace vane {
namespace {

using qelgen::PageBuilder;
using testing::TestDevice;

// The colour behind text in the open row text box, read back from the painted surface.
constexpr gfx::Pixel kSelectionPixel = gfx::PixelFromColour(0xE8BC8E);

// RecordLookUp is a free function, so it keeps the last word it is given here; SetUp empties it
// before each test.
std::u16string lookedUp;
void RecordLookUp(AppContext&, std::u16string_view word) { lookedUp.assign(word); }

// The download centre's page view at VGA with a page written by the test,
// painted into a surface of the screen's size.
class WordPickTest : public ::testing::Test {
protected:
    void SetUp() override {
        device.ctx.textViewHooks.lookUpWord = RecordLookUp;
        lookedUp.clear();
    }

    void Show(const std::vector<std::uint8_t>& page) { rig.Show(page); }
    void Paint() { rig.Paint(); }

    int LineY(std::uint32_t line) {
        const TextLayout& l = View().layout;
        return l.top + static_cast<int>(line - l.firstVisibleLine) * l.lineHeight + 2;
    }

    PageView& View() { return device.ctx.downloadWork->pageView; }
    AppContext& ctx() { return device.ctx; }

    // Declared before device and surface, which refer into it, so that it is built first.
    testing::PageScreenRig rig{ProfileId::Vga};
    TestDevice& device = rig.device;
    gfx::Surface& surface = rig.surface;
};

// Lines 0 and 3 hold text; 1 is empty, 2 a picture of one line.
std::vector<std::uint8_t> TwoTextLines() {
    PageBuilder b;
    b.Link({0, 0, 255}, 0, 0, u"alpha beta", "/a");
    b.EmptyLine();
    b.Picture(1, 20, 5, "/p.png");
    b.CentredText({0, 0, 0}, u"gamma delta");
    return b.Finish();
}

TEST_F(WordPickTest, UpAndDownMoveTheWordLineOverLinesWithTextOnly) {
    Show(TwoTextLines());
    ASSERT_EQ(View().layout.lineCount, 4u);
    // Turning word pick on puts the word line on the first line with text, here the link with two
    // words.
    ASSERT_EQ(ToggleWordPick(ctx(), *ctx().downloadWork), kRepaint);
    EXPECT_EQ(View().wordLine, 0);
    EXPECT_EQ(View().wordSpans.wordCount, 2);

    struct Step {
        const char* name;
        int key;
        int result;
        int wordLine;
    };
    const Step steps[] = {
        {"up at the first line", kKeyUp, 0, 0},
        {"down skips the empty line and the picture", kKeyDown, kRepaint, 3},
        {"down at the last line with text", kKeyDown, 0, 3},
        {"left changes nothing", kKeyLeft, 0, 3},
        {"enter without a box changes nothing", kKeyEnter, 0, 3},
        {"up back to the link", kKeyUp, kRepaint, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(WordPickKey(ctx(), View(), step.key), step.result);
        EXPECT_EQ(View().wordLine, step.wordLine);
        // The layout's cursor row, counted from the first visible line, follows the word line, so
        // the visible cursor stays on the picked line.
        EXPECT_EQ(View().layout.firstVisibleLine + View().layout.cursorRow, static_cast<std::uint32_t>(step.wordLine));
    }
    EXPECT_TRUE(lookedUp.empty());
    ToggleWordPick(ctx(), *ctx().downloadWork);
    EXPECT_FALSE(WordPickOn(View()));
}

TEST_F(WordPickTest, ATapMarksTheWordUnderItAndASecondTapLooksItUp) {
    Show(TwoTextLines());
    ToggleWordPick(ctx(), *ctx().downloadWork);
    const PageItem& centred = View().body[3];
    // Right of where "delta" begins.
    std::uint8_t hint = 0;
    // The centred line's text start plus the width of "gamma d" gives an x inside "delta".
    const int deltaX = PageLineTextX(centred) + TextWidth(u"gamma d", ctx().textPainter, &hint);
    // The first tap only marks the word; selected 1 is the second word on the line, and nothing is
    // looked up yet.
    EXPECT_EQ(WordPickTapOnLine(ctx(), View(), deltaX, 3, false), kRepaint);
    EXPECT_EQ(View().wordLine, 3);
    EXPECT_EQ(View().wordSpans.selected, 1);
    EXPECT_TRUE(lookedUp.empty());
    Paint();  // marks the word, and keeps where it was drawn
    ASSERT_NE(ctx().markedWordTapWidth, 0);
    // Painting records where the marked word was drawn; its left edge is at or before the tapped
    // x.
    EXPECT_LE(ctx().markedWordTapX, deltaX);
    // A second tap at the same spot falls inside the marked word, so it is looked up.
    EXPECT_EQ(WordPickTapOnLine(ctx(), View(), deltaX, 3, false), kRepaint);
    EXPECT_EQ(lookedUp, u"delta");
    // A line without text takes no tap.
    EXPECT_EQ(WordPickTapOnLine(ctx(), View(), deltaX, 1, false), 0);
    EXPECT_EQ(View().wordLine, 3);
}

TEST_F(WordPickTest, EnterOnATruncatedLineOpensTheRowTextBoxWithTheWholeText) {
    PageBuilder b;
    // The link has no path and its text spans three lines, so the page item shows truncated.
    b.Link({0, 0, 0}, 0, 0, u"first line\nsecond line\nthird line", "");
    b.Link({0, 0, 255}, 0, 0, u"after", "/after");
    Show(b.Finish());
    ASSERT_EQ(View().body[0].state, PageItemState::Truncated);
    ASSERT_EQ(FocusedPageItem(View()), &View().body[0]);
    EXPECT_EQ(ActivatePageItem(ctx(), kKeyEnter, View()), kRepaint);
    ASSERT_TRUE(PageRowTextBoxOpen(View()));
    EXPECT_EQ(View().rowBox.lineCount, 3u);
    // Drawn on the selection colour over three lines; the next line below it.
    Paint();
    // 200 pixels into the item on the box's third row is still the selection colour, so the box
    // covers all three lines.
    EXPECT_EQ(surface.At(View().body[0].x + 200, LineY(2)), kSelectionPixel);
    // Enter again on a line without a link closes it.
    EXPECT_EQ(ActivatePageItem(ctx(), kKeyEnter, View()), kRepaint);
    EXPECT_FALSE(PageRowTextBoxOpen(View()));
}

TEST_F(WordPickTest, WordPickInTheRowTextBoxLooksUpItsWords) {
    PageBuilder b;
    b.Link({0, 0, 0}, 0, 0, u"one two\nthree four", "");
    Show(b.Finish());
    ActivatePageItem(ctx(), kKeyEnter, View());
    ASSERT_EQ(View().rowBox.lineCount, 2u);
    // With the box open, word pick works on the box's lines and not the page's.
    ToggleWordPick(ctx(), *ctx().downloadWork);
    EXPECT_TRUE(View().wordsInBox);
    EXPECT_EQ(WordPickKey(ctx(), View(), kKeyRight), kRepaint);
    // The first Right reaches "two"; the second goes past the end of the line to "three" on the
    // box's second line.
    EXPECT_EQ(WordPickKey(ctx(), View(), kKeyRight), kRepaint);  // on to the box's second line
    EXPECT_EQ(WordPickKey(ctx(), View(), kKeyEnter), kRepaint);
    EXPECT_EQ(lookedUp, u"three");
}

TEST_F(WordPickTest, ANewPageLeavesWordPickAndClosesTheBox) {
    PageBuilder b;
    b.Link({0, 0, 0}, 0, 0, u"one two\nthree four", "");
    const auto page = b.Finish();
    Show(page);
    ActivatePageItem(ctx(), kKeyEnter, View());
    ToggleWordPick(ctx(), *ctx().downloadWork);
    LoadPage(ctx());
    EXPECT_FALSE(WordPickOn(View()));
    EXPECT_FALSE(PageRowTextBoxOpen(View()));
    // A line index of -1 means no line's words are held after the new page.
    EXPECT_EQ(View().wordSpans.lineIndex, -1);
}

}  // namespace
}  // namespace vane
