/*
 * Unit tests of page layout, focus movement and position restoring, with no download centre
 * involved. The fixture creates a PageView at VGA in the normal font. Each test builds a page with
 * PageBuilder, then parses it and lays out its body. The tests check the resulting items' states,
 * widths and x positions, and the first line and cursor row left by MovePageFocus and
 * RestorePagePosition.
 */
#include "download/page_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "tests/ui/layout_fixtures.h"
#include "tools/qelgen/page_builder.h"

namespace vane {
namespace {

using qelgen::PageBuilder;
using testing::TestDevice;
using testing::UseMetricFont;

// VGA, lines of 15 pixels (32 to a page), Chinese characters 12 pixels wide.
class PageViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseMetricFont(device.ctx.textPainter);
        device.ctx.fontMetrics[0] = {14, 9, 12, 10};
        ASSERT_TRUE(CreatePageView(device.ctx, view));
        SetPageGeometry(device.ctx, view, false, nullptr);
    }

    void LayOut(const PageBuilder& b) {
        view.page = ParseCompiledPage(b.Finish(), view.layout.lineHeight);
        LayOutPageBody(device.ctx, view, device.ctx.textPainter, 12, false);
    }

    // count lines: a link on every line in links, else an empty line.
    void LayOutLines(int count, std::initializer_list<int> links) {
        PageBuilder b;
        for (int i = 0; i < count; ++i) {
            if (std::find(links.begin(), links.end(), i) != links.end()) {
                b.Link({0, 0, 255}, 0, 0, u"link", "/l" + std::to_string(i));
            } else {
                b.EmptyLine();
            }
        }
        LayOut(b);
    }

    TestDevice device{ProfileId::Vga};
    PageView view;
};

TEST_F(PageViewTest, GeometryFollowsTheProfileAndFont) {
    EXPECT_EQ(view.layout.lineHeight, 15);
    // 485 / 15 gives 32 lines per page.
    EXPECT_EQ(view.layout.linesPerPage, 485 / 15);
    EXPECT_EQ(view.layout.top, 47);
    EXPECT_EQ(view.layout.width, 480);
    EXPECT_EQ(view.layout.capacity, kMaxPageLines);
}

TEST_F(PageViewTest, AMultiLineTextBecomesOneInertLinePerLine) {
    PageBuilder b;
    // The text of a multi-line link becomes plain lines, and its URL is dropped.
    b.Link({0, 0, 0}, 4, kLinkMultiLineText, u"one\ntwo\nthree", "/ignored", {9, 9, 9});
    b.Link({0, 0, 255}, 0, 0, u"after", "/after");
    LayOut(b);
    ASSERT_EQ(view.body.size(), 4u);
    EXPECT_EQ(view.layout.lineCount, 4u);
    const char16_t* expected[] = {u"one\n", u"two\n", u"three"};
    for (std::size_t i = 0; i < 3; ++i) {
        const PageItem& line = view.body[i];
        EXPECT_EQ(line.state, PageItemState::Inert);
        EXPECT_FALSE(line.HasUrl());
        // Each line keeps its own newline, and only the last has none.
        EXPECT_EQ(line.text.substr(line.textStart, line.shown), expected[i]);
        EXPECT_EQ(line.icon, i == 0 ? 4 : 0);
        // Only the first line carries the icon and its own background field; the lines after it
        // share one.
        EXPECT_EQ(line.backgroundField, i == 0 ? 8 : kSharedBackground);
    }
    EXPECT_EQ(view.body[3].url, "/after");
}

TEST_F(PageViewTest, ALinkWhoseFirstLineDoesNotFitIsTruncated) {
    PageBuilder b;
    b.Link({0, 0, 255}, 1, 0, std::u16string(60, u'长'), "/long");
    b.Link({0, 0, 255}, 0, kLinkPreviousPage, u"back", "/back");
    LayOut(b);
    ASSERT_EQ(view.body.size(), 2u);
    // 480 less the icon and the link marker: 449 pixels, 37 characters.
    EXPECT_EQ(view.body[0].shown, 37);
    EXPECT_EQ(view.body[0].x, 18 + 13);
    EXPECT_EQ(view.body[0].state, PageItemState::Truncated);
    EXPECT_EQ(view.body[1].state, PageItemState::Focusable);
    // Records the body index of the link flagged as the previous page link.
    EXPECT_EQ(view.previousPageLink, 1);
}

TEST_F(PageViewTest, CentredTextIsCentredOnTheScreen) {
    PageBuilder b;
    b.CentredText({0, 0, 0}, u"长长长长");
    LayOut(b);
    ASSERT_EQ(view.body.size(), 1u);
    // Four characters at 12 pixels are 48, plus 4 gives 52.
    EXPECT_EQ(view.body[0].width, 48 + 4);
    // (480 - 52) / 2 puts the item at x = 214.
    EXPECT_EQ(view.body[0].x, (480 - 52) / 2);
}

TEST_F(PageViewTest, PicturesTakeTheirLines) {
    PageBuilder b;
    b.EmptyLine();
    b.Picture(1, 50, 45, "/p.png");
    b.Link({0, 0, 255}, 0, 0, u"link", "/l");
    LayOut(b);
    ASSERT_EQ(view.body.size(), 1u + 4u + 1u);
    EXPECT_EQ(view.page.pictures[0].firstLine, 1);
    EXPECT_EQ(view.body[5].url, "/l");
}

TEST_F(PageViewTest, MovePageFocusSkipsInertLinesWithinTheVisiblePage) {
    LayOutLines(40, {2, 5, 35});
    view.layout.firstVisibleLine = 0;
    view.layout.cursorRow = 2;
    EXPECT_EQ(MovePageFocus(view, true), 1);
    EXPECT_EQ(view.layout.cursorRow, 5);
    EXPECT_EQ(MovePageFocus(view, true), 0);  // line 35 is below the page
    EXPECT_EQ(view.layout.cursorRow, 5);
    EXPECT_EQ(MovePageFocus(view, false), 1);
    EXPECT_EQ(view.layout.cursorRow, 2);
    EXPECT_EQ(MovePageFocus(view, false), 0);
}

struct PositionCase {
    const char* name;
    int lines;
    PagePosition stored;
    // When set and inside the page, the saved position replaces the stored one.
    std::optional<PagePosition> saved;
    std::uint32_t firstLine;
    std::uint16_t cursorRow;
};

class PagePositionTest : public PageViewTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(PagePositionTest, IsRestoredWithinThePage) {
    const PositionCase& c = GetParam();
    PageBuilder b;
    for (int i = 0; i < c.lines; ++i) b.Link({0, 0, 255}, 0, 0, u"link", "/l");
    LayOut(b);
    RestorePagePosition(view, c.stored, c.saved);
    EXPECT_EQ(view.layout.firstVisibleLine, c.firstLine);
    EXPECT_EQ(view.layout.cursorRow, c.cursorRow);
    ASSERT_NE(FocusedPageItem(view), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, PagePositionTest,
    ::testing::Values(PositionCase{"Stored", 100, {10, 3}, std::nullopt, 10, 3},
                      PositionCase{"SavedWins", 100, {10, 3}, PagePosition{20, 4}, 20, 4},
                      PositionCase{"SavedBeyondThePageIgnored", 50, {10, 3}, PagePosition{60, 4}, 10, 3},
                      PositionCase{"RowBeyondThePageMovesTheTopDown", 100, {10, 40}, std::nullopt, 19, 31},
                      // The page shrank (a larger font): the position stays on it.
                      PositionCase{"FirstLineBeyondTheEnd", 20, {150, 3}, std::nullopt, 19, 0},
                      PositionCase{"RowBeyondTheLastLine", 20, {15, 10}, std::nullopt, 15, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageViewTest, ACursorOnAnInertLineMovesToTheFirstFocusableLine) {
    LayOutLines(40, {3, 36});
    RestorePagePosition(view, {30, 2}, std::nullopt);
    EXPECT_EQ(view.layout.firstVisibleLine, 0u);
    EXPECT_EQ(view.layout.cursorRow, 3);
}

}  // namespace
}  // namespace vane
