/*
 * Tests RowTextBox, which expands a list's cursor row into a text box: FitLines places and sizes
 * the box from the list's geometry, and Init wraps the row's text from a given x to the list's
 * right edge with a font of known widths. List builds the same seven-row list for every case. The
 * Init fixture allocates the box's line table once in SetUp, and later tests check that Init
 * reuses it instead of allocating.
 */
#include "ui/row_text_box.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ui/layout_fixtures.h"
#include "ui/text_layout_view.h"

namespace vane {
namespace {

using testing::TestDevice;
using testing::UseMetricFont;

// Seven 20-pixel rows from y 100 (bottom 242), text from x 2, 200 wide.
TextLayout List(int cursorRow, int rowHeight = 20) {
    TextLayout list;
    list.left = 2;
    list.width = 200;
    list.top = 100;
    list.lineHeight = static_cast<std::uint8_t>(rowHeight);
    list.lineSpacing = 1;
    // Two pixels beyond the rows: 142 for 20-pixel rows, so the bottom is 242.
    list.height = static_cast<std::int16_t>(7 * rowHeight + 2);
    list.linesPerPage = 7;
    list.cursorRow = static_cast<std::uint16_t>(cursorRow);
    return list;
}

// The first three values are inputs (the list's row height, the cursor row, the box's line count);
// the rest are what FitLines must produce.
struct FitCase {
    const char* name;
    int listRowHeight;
    int cursorRow;
    std::uint32_t lines;
    int top;
    int linesPerPage;
    int height;
};

class RowTextBoxFit : public ::testing::TestWithParam<FitCase> {};

// Box lines of 15 pixels.
TEST_P(RowTextBoxFit, SitsOnTheCursorRowWithOneToFiveLinesDownToTheListsBottom) {
    const FitCase& c = GetParam();
    const TextLayout list = List(c.cursorRow, c.listRowHeight);
    TextLayout box;
    box.lineHeight = 15;
    box.lineCount = c.lines;
    RowTextBox::FitLines(box, list);
    EXPECT_EQ(box.top, c.top);
    EXPECT_EQ(box.linesPerPage, c.linesPerPage);
    EXPECT_EQ(box.height, c.height);
    EXPECT_EQ(box.linesShown, std::min<int>(c.linesPerPage, static_cast<int>(c.lines)));
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, RowTextBoxFit,
    ::testing::Values(FitCase{"few_lines", 20, 0, 3, 100, 3, 47},
                      FitCase{"many_lines", 20, 0, 12, 100, 5, 77},
                      // Room for nine and eight lines of text: still five.
                      FitCase{"room_for_more_than_five", 20, 0, 8, 100, 5, 77},
                      FitCase{"down_to_the_bottom", 20, 5, 12, 200, 2, 42},
                      FitCase{"bottom_row", 20, 6, 12, 220, 1, 22},
                      // Rows lower than the box's font: the box still shows a line.
                      FitCase{"font_taller_than_whats_left", 12, 6, 4, 172, 1, 17}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RowTextBoxFit, ABoxWithoutLinesIsLeftAlone) {
    // lineCount keeps its default, so FitLines has nothing to place.
    TextLayout box;
    box.lineHeight = 15;
    box.top = 7;
    RowTextBox::FitLines(box, List(2));
    EXPECT_EQ(box.top, 7);
    EXPECT_EQ(box.linesShown, 0);
}

// Text measured by a font of known widths: Chinese characters 12 pixels.
class RowTextBoxInit : public ::testing::Test {
protected:
    void SetUp() override {
        UseMetricFont(device.ctx.textPainter);
        device.ctx.fontMetrics[0] = {14, 9, 12, 10};
        // The line table is allocated once here for kRowTextBoxLines lines.
        ASSERT_TRUE(CreateTextLayout(device.host, box, kRowTextBoxLines));
    }

    TestDevice device;
    TextLayout box;
};

TEST_F(RowTextBoxInit, WrapsTheRowFromItsTextToTheListsRightEdge) {
    const TextLayout list = List(1);
    const std::u16string text(40, u'长');
    // From x 20: 182 pixels, fifteen characters a line.
    EXPECT_EQ(RowTextBox::Init(device.ctx, box, list, device.ctx.textPainter, 20, text, 0,
                               append_mode::kCharWrap),
              3);
    EXPECT_EQ(box.lineCount, 3u);
    EXPECT_EQ(box.left, 20);
    EXPECT_EQ(box.width, 182);
    // The list's top 100 plus cursor row 1 times 20.
    EXPECT_EQ(box.top, 120);
    EXPECT_EQ(box.lineHeight, 15);  // the list's spacing and the font's line
    EXPECT_EQ(box.flags, 0x31);
    LinePosition last;
    ASSERT_TRUE(PositionOfLine(box, 2, last));
    // 40 characters at fifteen a line: 15, 15 and 10.
    EXPECT_EQ(last.count, 10);
    EXPECT_EQ(last.which, WhichText::kText2);
}

TEST_F(RowTextBoxInit, KeepsItsOneLineTableFromRowToRow) {
    const std::uint8_t* table = box.lines;
    // Row texts grow from 30 to 80 characters, yet the allocation count must not change.
    const int allocations = device.host.allocations;
    for (int row = 0; row < 6; ++row) {
        RowTextBox::Init(device.ctx, box, List(row), device.ctx.textPainter, 20,
                         std::u16string(30 + 10 * row, u'长'), 0, append_mode::kCharWrap);
        EXPECT_EQ(box.lines, table);
        EXPECT_EQ(box.capacity, kRowTextBoxLines);
        EXPECT_EQ(box.firstVisibleLine, 0u);
        EXPECT_GT(box.linesShown, 0);
    }
    EXPECT_EQ(device.host.allocations, allocations);
}

TEST_F(RowTextBoxInit, TheMainLayoutKeepsItsTableAndALongTextEndsWithAnEmptyLine) {
    AppContext& ctx = device.ctx;
    ASSERT_TRUE(CreateTextLayout(device.host, ctx.mainLayout, 64));
    const std::uint8_t* table = ctx.mainLayout.lines;
    RowTextBox::Init(ctx, ctx.mainLayout, List(0), ctx.textPainter, 20,
                     std::u16string(80, u'长'), 0, append_mode::kCharWrap);
    EXPECT_EQ(ctx.mainLayout.lines, table);
    // 80 characters at fifteen a line fill five lines and leave 5 for the sixth.
    EXPECT_EQ(ctx.mainLayout.lineCount, 7u);  // six lines of text, and one kept empty
    ASSERT_EQ(ctx.mainLayout.lines[5] & line_byte::kCount, 5);
    EXPECT_EQ(ctx.mainLayout.lines[6] & line_byte::kCount, 0);
}

}  // namespace
}  // namespace vane
