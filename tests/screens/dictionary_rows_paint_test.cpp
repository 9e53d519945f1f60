// The rows of the dictionary's lists (the word list, the vocabulary book and
// the query history) painted by the screen in every profile: a word too long
// for its row is cut at the view's right edge and leaves the strip of the
// scroll marks as it is; the vocabulary book's row markers stay at the left.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/app_context.h"
#include "core/command_ids.h"
#include "core/main_window.h"
#include "core/mode_switch.h"
#include "core/startup.h"
#include "profiles/skin_geometry.h"
#include "screens/dictionary/dictionary_commands.h"
#include "screens/dictionary/dictionary_records.h"
#include "screens/dictionary/entry_view.h"
#include "screens/dictionary/word_lookup.h"
#include "tests/course/dictionary_fixtures.h"
#include "tests/profile_cases.h"
#include "tests/screens/dictionary_rig.h"
#include "ui/selection_popup.h"

namespace vane {
namespace {

using testing::DictionaryRig;
using testing::Words;

enum class ShownList { WordList, Book, History };

struct RowsCase {
    const char* name;
    ShownList list;
};

constexpr RowsCase kRowsCases[] = {
    {"word_list", ShownList::WordList},
    {"book", ShownList::Book},
    {"history", ShownList::History},
};
void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }

// Thirty words, more than a page of any profile: Chinese words of 28
// characters and English ones of 60 letters, too long for a row of any
// profile; or two letters each. The history holds them all.
Words RowWords(bool longRows) {
    const std::u16string chinese = u"中华人民共和国全国人民代表大会常务委员会第十四届第一次";
    const std::u16string chineseLast = u"甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥东南西北";
    const std::u16string english = u"pneumonoultramicroscopicsilicovolcanoconiosissupercalifragi";
    Words words;
    for (std::size_t i = 0; i < 30; ++i) {
        const auto letter = [i](std::size_t n) { return static_cast<char16_t>(u'a' + n); };
        if (!longRows) {
            words.push_back({letter(i / 10), letter(i % 10)});
        } else if (i < chineseLast.size()) {
            words.push_back(chinese + chineseLast[i]);
        } else {
            words.push_back(english + letter(i));
        }
    }
    return words;
}

gfx::Rect ViewRect(const TextLayout& view) {
    return {view.left, view.top, view.left + view.width, view.top + view.height};
}

struct PaintedList {
    gfx::Surface screen;
    gfx::Rect view;  // the list's view: the scroll marks stand right of it
    bool cursorOnFirstRow = false;
    int rowHeight = 0;  // the first row from the view's top
    int characterWidth = 0;
    // The rows of the dictionary's own lists: how many the page shows, and
    // the pitch they are painted at from the geometry's first row.
    int rowsShown = 0;
    int rowPitch = 0;
};

// Shows the list of the words as the learner reaches it, a few rows down
// where the list scrolls, and paints the whole screen.
void PaintList(ProfileId profile, ShownList list, const Words& words, PaintedList& painted) {
    DictionaryRig rig(profile, fixtures::WordsPlan(words, 2));
    AppContext& ctx = rig.ctx;
    ASSERT_TRUE(SetUpMainWindow(ctx, u""));
    ASSERT_EQ(SwitchMode(ctx, kDictionaryScreen, 0, 0), kSwitchDone);
    DictionaryState& state = rig.State();
    if (list == ShownList::Book) {
        for (const std::u16string& word : words) ASSERT_EQ(AddToVocabularyBook(ctx, state, word), BookAdd::Added);
        ASSERT_EQ(HandleDictionaryCommand(ctx, dictionary_cmd::kBookShow), kRepaint);
    }
    if (list == ShownList::History) {
        for (const std::u16string& word : words) ASSERT_EQ(LookUpWord(ctx, word, LookUpMode::EntryOnly), kLookedUp);
        ASSERT_EQ(OpenSelectionPopup(ctx, kHistoryList), kRepaint);
    } else {
        const int page = ListLinesPerPage(ctx);
        ASSERT_GT(ListRowCount(state), static_cast<std::uint32_t>(page + 3));
        for (int down = 0; down < page + 2; ++down) ASSERT_EQ(ctx.handlers.key(ctx, kKeyDown), kRepaint);
        ASSERT_GT(state.listTop, 0u);
    }
    ctx.repaintFlags = repaint::kAll;
    RenderBackBuffer(ctx);
    painted.screen = *ctx.shell.backBuffer;
    painted.characterWidth = ctx.fontMetrics[0].cjkWidth;
    if (ctx.selectionPopup) {
        const TextLayout& rows = ctx.selectionPopup->rowList;
        painted.view = ViewRect(rows);
        painted.cursorOnFirstRow = rows.cursorRow == 0;
        painted.rowHeight = rows.lineHeight;
    } else {
        painted.view = ViewRect(DictionaryViewFrame(ctx, state));
        painted.cursorOnFirstRow = state.listCursor == state.listTop;
        painted.rowHeight = ctx.fontMetrics[0].cjkLineHeight + 4;
        painted.rowsShown = DictionaryViewFrame(ctx, state).linesShown;
        painted.rowPitch = ctx.fontMetrics[0].cjkLineHeight + 2;
    }
    TearDownMainWindow(ctx);
}

// The strip right of the view, where the scroll marks stand.
gfx::Rect MarkStrip(const gfx::Rect& view) {
    return {view.right, view.top, view.right + kScrollMarkSize, view.bottom};
}

bool AnyInk(const gfx::Surface& screen, const gfx::Rect& r) {
    const gfx::Pixel white = gfx::PixelFromColour(0xFFFFFF);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (screen.At(x, y) != white) return true;
    return false;
}

class DictionaryRowsPaintTest : public ::testing::TestWithParam<std::tuple<ProfileId, RowsCase>> {};

// Long rows against short ones, the cursor row among them: the strip right
// of the view, marks and all, is the same pixel for pixel; the rows run on
// to the view's edge.
TEST_P(DictionaryRowsPaintTest, LongRowsEndAtTheViewsEdge) {
    const auto& [profile, c] = GetParam();
    PaintedList longRows;
    PaintedList shortRows;
    ASSERT_NO_FATAL_FAILURE(PaintList(profile, c.list, RowWords(true), longRows));
    ASSERT_NO_FATAL_FAILURE(PaintList(profile, c.list, RowWords(false), shortRows));
    ASSERT_EQ(MarkStrip(longRows.view), MarkStrip(shortRows.view));
    const gfx::Rect strip = MarkStrip(longRows.view);
    ASSERT_LE(strip.right, longRows.screen.width);
    // The list is longer than its page: the down mark is drawn.
    EXPECT_TRUE(AnyInk(shortRows.screen, {strip.left, strip.bottom - kScrollMarkSize, strip.right, strip.bottom}));
    int differing = 0;
    int rightmost = -1;
    for (int y = strip.top; y < strip.bottom; ++y)
        for (int x = strip.left; x < strip.right; ++x)
            if (longRows.screen.At(x, y) != shortRows.screen.At(x, y)) {
                ++differing;
                rightmost = std::max(rightmost, x);
            }
    EXPECT_EQ(differing, 0) << "the rows ink right of the view, up to x " << rightmost;
    if (!longRows.cursorOnFirstRow) {
        const int right = longRows.view.right;
        EXPECT_TRUE(AnyInk(longRows.screen, {right - longRows.characterWidth - 1, longRows.view.top, right,
                                             longRows.view.top + longRows.rowHeight}))
            << "the first row stops short of the view's edge";
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, DictionaryRowsPaintTest,
                         ::testing::Combine(testing::AllProfileIds(), ::testing::ValuesIn(kRowsCases)),
                         [](const auto& info) {
                             return testing::ProfileCaseName({std::get<0>(info.param), info.index}) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The vocabulary book marks every row at its left, in the indent before the
// words: long words, the cursor's one-line box among them, keep the markers
// as short ones do. Left of the box's edge (x 3) the two screens are the
// same pixel for pixel.
class DictionaryBookRowsPaintTest : public ::testing::TestWithParam<ProfileId> {};

TEST_P(DictionaryBookRowsPaintTest, EveryRowKeepsItsMarker) {
    const ProfileId profile = GetParam();
    const DictionaryGeometry& g = DictionaryGeometryOf(profile);
    PaintedList longRows;
    PaintedList shortRows;
    ASSERT_NO_FATAL_FAILURE(PaintList(profile, ShownList::Book, RowWords(true), longRows));
    ASSERT_NO_FATAL_FAILURE(PaintList(profile, ShownList::Book, RowWords(false), shortRows));
    ASSERT_GT(longRows.rowsShown, 1);
    ASSERT_EQ(longRows.rowsShown, shortRows.rowsShown);
    constexpr int kBoxLeft = 3;
    for (int row = 0; row < longRows.rowsShown; ++row) {
        const int top = g.firstRowY + row * longRows.rowPitch;
        const gfx::Rect indent{0, top, g.bookIndent, top + longRows.rowPitch};
        EXPECT_TRUE(AnyInk(shortRows.screen, indent)) << "short words: row " << row << " has no marker";
        EXPECT_TRUE(AnyInk(longRows.screen, indent)) << "long words: row " << row << " has no marker";
        int differing = 0;
        for (int y = indent.top; y < indent.bottom; ++y)
            for (int x = 0; x < kBoxLeft; ++x)
                if (longRows.screen.At(x, y) != shortRows.screen.At(x, y)) ++differing;
        EXPECT_EQ(differing, 0) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, DictionaryBookRowsPaintTest, testing::AllProfileIds(),
                         testing::ProfileCaseName);

}  // namespace
}  // namespace vane
