#include "ui/selection_popup.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/main_window.h"
#include "core/menu_bar.h"
#include "core/mode_switch.h"
#include "core/startup.h"
#include "tests/core/test_device.h"
#include "tests/profile_cases.h"
#include "ui/draw.h"
#include "ui/popup_geometry.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

using testing::TestDevice;

constexpr gfx::Colour kScreenColour = 0x336699;
constexpr gfx::Colour kSelectionBrush = 0xE8BC8E;

// What the fake screen and the test kinds saw.
struct World {
    std::vector<std::u16string> rows;           // the rows every kind gets
    std::set<PopupKind> empty;                  // kinds without content
    std::vector<std::string> seen;              // "fill 2", a CallbackSeen, "opened", ...
    int (*onCallback)(SelectionPopup&) = nullptr;
    bool setAfterOpen = false;
};
World* world = nullptr;

int FakeKey(AppContext&, int key) {
    world->seen.push_back("screen key " + std::to_string(key));
    return 0;
}
int FakeCommand(AppContext&, CommandId id) {
    world->seen.push_back("screen command " + std::to_string(id));
    return 1;
}
int FakePen(AppContext&, int, int, int) { return 0; }
void FakePaint(AppContext& ctx, gfx::DeviceContext& dc) {
    gfx::FillRect(dc, {0, 0, ctx.profile->screenWidth, ctx.profile->screenHeight},
                  kScreenColour);
}
// The slots of a screen that a mode switch installed meanwhile.
int OtherKey(AppContext&, int) { return 0; }
bool OtherScreen(AppContext& ctx) {
    ctx.handlers.key = OtherKey;
    return true;
}

// What the kinds' callback records for a command on a row.
std::string CallbackSeen(CommandId command, int row) {
    return "callback " + std::to_string(command) + " " + std::to_string(row);
}

int Callback(SelectionPopup& popup, std::uint32_t command, int row) {
    world->seen.push_back(CallbackSeen(command, row));
    return world->onCallback ? world->onCallback(popup) : kRepaint;
}

void AfterOpen(SelectionPopup& popup) {
    world->seen.push_back("opened " + std::to_string(popup.rowList.linesPerPage) + " " +
                          std::to_string(popup.app->shell.listMenuBar != 0));
}

bool Fill(SelectionPopup& popup) {
    world->seen.push_back("fill " + std::to_string(popup.kind));
    if (world->empty.contains(popup.kind)) return false;
    for (std::size_t i = 0; i < world->rows.size(); ++i)
        AddPopupRow(popup, world->rows[i], popup_icon::kEntry, static_cast<std::int32_t>(i));
    popup.kindCallback = Callback;
    if (world->setAfterOpen) popup.afterOpen = AfterOpen;
    return true;
}

// A set-up program in a profile, its home screen replaced by a fake one.
class PopupTest : public ::testing::Test {
protected:
    explicit PopupTest(ProfileId profile = ProfileId::QvgaPocketPc) : device(profile) {}

    void SetUp() override {
        world = &w;
        ASSERT_TRUE(SetUpMainWindow(ctx(), u""));
        ctx().popupRowFiller = Fill;
        ScreenHandlers& h = ctx().handlers;
        h.key = FakeKey;
        h.command = FakeCommand;
        h.pen = FakePen;
        h.paint = FakePaint;
        for (int mode = 1; mode < 8; ++mode)
            ctx().installerOverrides[static_cast<std::size_t>(mode)] = OtherScreen;
        w.rows = {u"一", u"二", u"三"};
    }
    void TearDown() override {
        TearDownMainWindow(ctx());
        world = nullptr;
    }

    AppContext& ctx() { return device.ctx; }
    SelectionPopup& Popup() { return *ctx().selectionPopup; }
    TextLayout& List() { return Popup().rowList; }
    gfx::Colour At(int x, int y) { return testing::ColourAt(*ctx().shell.backBuffer, x, y); }
    int Key(std::uint32_t virtualKey) {
        UiEvent key;
        key.kind = UiEventKind::KeyDown;
        key.a = virtualKey;
        return device.host.Deliver(key);
    }
    int Tap(int x, int y) {
        UiEvent pen;
        pen.kind = UiEventKind::PenDown;
        pen.a = static_cast<std::uint32_t>(x);
        pen.b = y;
        return device.host.Deliver(pen);
    }
    void Render() {
        ctx().repaintFlags = repaint::kAll;
        RenderBackBuffer(ctx());
    }
    // count short rows, but for a row of longLength characters at longRow.
    void Rows(int count, int longRow = -1, std::size_t longLength = 0) {
        w.rows.clear();
        for (int i = 0; i < count; ++i)
            w.rows.push_back(i == longRow ? std::u16string(longLength, u'长')
                                          : u"行" + std::u16string(1, u'0' + i % 10));
    }

    World w;
    TestDevice device;
};

struct LifecycleCase {
    const char* name;
    void (*act)(AppContext& ctx);
    int (*keySlot)(AppContext&, int);  // the key slot at the end
    int kind;                          // the open list at the end, -1 none
};

class PopupLifecycle : public PopupTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(PopupLifecycle, TheScreensSlotsComeBackOnlyWhenTheyAreStillTheOnesCovered) {
    const LifecycleCase& c = GetParam();
    ASSERT_EQ(OpenSelectionPopup(ctx(), 1), kRepaint);
    EXPECT_EQ(ctx().handlers.key, &PopupKey);
    EXPECT_EQ(ctx().handlers.paint, &PaintSelectionPopup);
    c.act(ctx());
    EXPECT_EQ(ctx().handlers.key, c.keySlot);
    if (c.kind < 0) {
        EXPECT_FALSE(ctx().selectionPopup);
        EXPECT_EQ(ctx().shell.listMenuBar, 0u);
    } else {
        ASSERT_TRUE(ctx().selectionPopup);
        EXPECT_EQ(Popup().kind, c.kind);
        EXPECT_NE(ctx().shell.listMenuBar, 0u);
    }
    CloseSelectionPopup(ctx());
    // After the last close the covered screen (or the new one) has its own slots.
    EXPECT_EQ(ctx().handlers.key, c.keySlot == &PopupKey ? &FakeKey : c.keySlot);
    EXPECT_NE(ctx().handlers.paint, &PaintSelectionPopup);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PopupLifecycle,
    ::testing::Values(
        LifecycleCase{"cancel", [](AppContext& ctx) { PopupCommand(ctx, cmd::kPopupCancel); },
                      FakeKey, -1},
        LifecycleCase{"open_over_open", [](AppContext& ctx) { OpenSelectionPopup(ctx, 2); },
                      PopupKey, 2},
        LifecycleCase{"kind_without_content_keeps_the_list",
                      [](AppContext& ctx) {
                          world->empty.insert(5);
                          EXPECT_EQ(OpenSelectionPopup(ctx, 5), kNotHandled);
                      },
                      PopupKey, 1},
        LifecycleCase{"kind_past_the_table_opens_nothing",
                      [](AppContext& ctx) { EXPECT_EQ(OpenSelectionPopup(ctx, 27), 0); },
                      PopupKey, 1},
        // A row's callback opens a courseware: the mode switches under the
        // list, which the callback then closes.
        LifecycleCase{"callback_switches_mode",
                      [](AppContext& ctx) {
                          world->onCallback = [](SelectionPopup& popup) -> int {
                              SwitchMode(*popup.app, kReadingScreen, 0, 1);
                              CloseSelectionPopup(*popup.app);
                              return kRepaint;
                          };
                          RenderBackBuffer(ctx);
                          PopupCommand(ctx, cmd::kPopupSelect);
                      },
                      OtherKey, -1},
        LifecycleCase{"mode_switch_closes",
                      [](AppContext& ctx) { SwitchMode(ctx, kExamScreen, 0, 0); }, OtherKey, -1},
        LifecycleCase{"mode_switch_keeps",
                      [](AppContext& ctx) { SwitchMode(ctx, kExamScreen, 0, 1); }, OtherKey, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Escape (the Back key) cancels the list in both editions: as its cancel
// soft key in the touch edition, by the Back key's own rule in the keypad
// edition. It never chooses a row.
class PopupBackKey : public PopupTest, public ::testing::WithParamInterface<ProfileId> {
protected:
    PopupBackKey() : PopupTest(GetParam()) {}
};

TEST_P(PopupBackKey, CancelsTheList) {
    ASSERT_EQ(OpenSelectionPopup(ctx(), 1), kRepaint);
    EXPECT_EQ(Key(vk::Back), kRepaint);
    EXPECT_EQ(ctx().selectionPopup, nullptr);
    EXPECT_EQ(ctx().handlers.key, &FakeKey);
    EXPECT_EQ(ctx().shell.listMenuBar, 0u);
    for (const std::string& seen : w.seen) EXPECT_NE(seen.rfind("callback", 0), 0u) << seen;  // no row chosen
}

INSTANTIATE_TEST_SUITE_P(Profiles, PopupBackKey, testing::AllProfileIds(), testing::ProfileCaseName);

struct BarCommandCase {
    const char* name;
    PopupKind kind;
    std::uint32_t command;
    bool reachesTheRow;
};
void PrintTo(const BarCommandCase& c, std::ostream* os) { *os << c.name; }

// A list hears only what its own bar sends; whatever else comes through the
// command slot (the look-up, a digit command, a pause) chooses nothing.
class PopupBarCommands : public PopupTest, public ::testing::WithParamInterface<BarCommandCase> {};

TEST_P(PopupBarCommands, OnlyTheListsOwnCommandsReachItsRows) {
    const BarCommandCase& c = GetParam();
    ASSERT_EQ(OpenSelectionPopup(ctx(), c.kind), kRepaint);
    Render();
    const std::size_t before = w.seen.size();
    const int result = PopupCommand(ctx(), c.command);
    EXPECT_EQ(w.seen.size(), before + (c.reachesTheRow ? 1 : 0));
    if (!c.reachesTheRow) {
        EXPECT_EQ(result, kHandled);
        EXPECT_NE(ctx().selectionPopup, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PopupBarCommands,
    ::testing::Values(
        BarCommandCase{"chapter_select", kChapterList, cmd::kPopupSelect, true},
        BarCommandCase{"chapter_delete_not_on_its_bar", kChapterList, cmd::kPopupDelete, false},
        BarCommandCase{"bookmark_delete", kBookmarkList, cmd::kPopupDelete, true},
        BarCommandCase{"search_chapter_search", kSearchList, text_cmd::kChapterSearch, true},
        BarCommandCase{"dictionary_setting_save", kDictionarySettingList, cmd::kPopupSave, true},
        BarCommandCase{"courseware_save_not_on_its_bar", 1, cmd::kPopupSave, false},
        BarCommandCase{"courseware_look_up", 1, cmd::kLookUp, false},
        BarCommandCase{"listen_chapter_pause", kListenChapterList, cmd::kPause, false},
        BarCommandCase{"listen_chapter_digit_1", kListenChapterList, 1, false},
        BarCommandCase{"exam_paper_digit_0", kExamPaperList, 0, false},
        BarCommandCase{"history_look_up", kHistoryList, cmd::kLookUp, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupTest, OpeningAndClosingSwapTheBarsAndRepaintEverything) {
    ctx().volumeOverlay.width = 45;  // shown
    ctx().repaintFlags = 0;
    OpenSelectionPopup(ctx(), 3);
    EXPECT_FALSE(ctx().VolumeOverlayShown());
    EXPECT_EQ(ctx().repaintFlags, repaint::kAll);
    ASSERT_TRUE(device.host.TopBar());
    EXPECT_EQ(device.host.TopBar()->layout.id, menu_bar::kDictionarySettingList);
    EXPECT_EQ(Popup().title, u"Lexivo设置");
    ctx().repaintFlags = 0;
    CloseSelectionPopup(ctx());
    EXPECT_EQ(ctx().repaintFlags, repaint::kAll);
    EXPECT_EQ(ctx().shell.listMenuBar, 0u);
    ASSERT_TRUE(device.host.TopBar());
    EXPECT_EQ(device.host.TopBar()->layout.id, menu_bar::kHome);
}

TEST_F(PopupTest, AnOpenedHookRunsOnceTheListIsLaidOutAndItsBarShown) {
    w.setAfterOpen = true;
    OpenSelectionPopup(ctx(), kSearchList);
    EXPECT_EQ(w.seen, (std::vector<std::string>{"fill 22", "opened 7 1"}));
}

TEST_F(PopupTest, MemoryThatRunsOutOpensNothingAndKeepsTheOpenList) {
    for (int failing = 1; failing <= 3; ++failing) {  // the pop-up, its rows, the box's lines
        SCOPED_TRACE(failing);
        OpenSelectionPopup(ctx(), 1);
        device.host.failAllocationNumber = device.host.allocations + failing;
        EXPECT_EQ(OpenSelectionPopup(ctx(), 2), kNotHandled);
        ASSERT_TRUE(ctx().selectionPopup);
        EXPECT_EQ(Popup().kind, 1);
        EXPECT_EQ(ctx().handlers.key, &PopupKey);
        CloseSelectionPopup(ctx());
        EXPECT_EQ(ctx().handlers.key, &FakeKey);
    }
}

TEST_F(PopupTest, RowsGrowByAHundredNearlyFullAndStopAt65535) {
    w.rows.clear();
    OpenSelectionPopup(ctx(), 1);
    SelectionPopup& popup = Popup();
    const std::u16string text = u"课件";
    for (int i = 0; i < 209; ++i) ASSERT_TRUE(AddPopupRow(popup, text, 4, i));
    EXPECT_EQ(popup.rowCapacity, 210);
    ASSERT_TRUE(AddPopupRow(popup, text, 4, 209));  // the count reached capacity - 1
    EXPECT_EQ(popup.rowCapacity, 310);
    // Every row moved into the grown array, the last one before it too.
    for (int i = 0; i < 210; ++i) ASSERT_EQ(popup.rows[i].value, i) << i;
    EXPECT_EQ(popup.rows[5].icon, 4);
    EXPECT_EQ(popup.rows[5].text, text.data());

    while (popup.rowCount < 309) AddPopupRow(popup, text, 4, popup.rowCount);
    device.host.failAllocationNumber = device.host.allocations + 1;
    EXPECT_FALSE(AddPopupRow(popup, text, 4, 309));
    EXPECT_EQ(popup.rowCount, 309);
    EXPECT_EQ(popup.rowCapacity, 310);
    EXPECT_EQ(popup.rows[308].value, 308);

    while (AddPopupRow(popup, text, 4, popup.rowCount)) {
    }
    EXPECT_EQ(popup.rowCount, 65535);
    EXPECT_EQ(popup.rows[65534].value, 65534);
}

struct KeyCase {
    const char* name;
    int first;
    int cursor;
    std::uint32_t key;
    int firstAfter;
    int cursorAfter;
};

class PopupKeys : public PopupTest, public ::testing::WithParamInterface<KeyCase> {};

// Ten short rows, seven to a page (QVGA).
TEST_P(PopupKeys, MoveTheCursorAroundBothEnds) {
    const KeyCase& c = GetParam();
    Rows(10);
    OpenSelectionPopup(ctx(), 1);
    ASSERT_EQ(List().linesPerPage, 7);
    List().firstVisibleLine = static_cast<std::uint32_t>(c.first);
    List().cursorRow = static_cast<std::uint16_t>(c.cursor);
    Render();
    EXPECT_EQ(Key(c.key), kRepaint);
    EXPECT_EQ(List().firstVisibleLine, static_cast<std::uint32_t>(c.firstAfter));
    EXPECT_EQ(List().cursorRow, c.cursorAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PopupKeys,
    ::testing::Values(KeyCase{"down", 0, 0, vk::Down, 0, 1},
                      KeyCase{"down_off_the_page", 0, 6, vk::Down, 1, 6},
                      KeyCase{"down_on_the_last_row_goes_to_the_top", 3, 6, vk::Down, 0, 0},
                      KeyCase{"up_on_the_first_row_goes_to_the_last", 0, 0, vk::Up, 3, 6},
                      KeyCase{"right_pages_down", 0, 3, vk::Right, 7, 2},
                      KeyCase{"left_pages_up", 7, 2, vk::Left, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupTest, EnterAndTheCursorRowChooseThroughTheCommandSlot) {
    OpenSelectionPopup(ctx(), 1);
    // Before the first paint no row is under the cursor: nothing is chosen.
    EXPECT_EQ(PopupCommand(ctx(), cmd::kPopupSelect), kHandled);
    Render();
    Key(vk::Down);
    EXPECT_EQ(Key(vk::Return), kRepaint);
    EXPECT_EQ(w.seen.back(), CallbackSeen(cmd::kPopupSelect, 1));
    const TextLayout& list = List();
    Tap(list.left + 30, list.top + list.lineHeight + 2);  // the cursor row
    EXPECT_EQ(w.seen.back(), CallbackSeen(cmd::kPopupSelect, 1));
    EXPECT_EQ(PopupCommand(ctx(), cmd::kPopupDelete), kRepaint);
    EXPECT_EQ(w.seen.back(), CallbackSeen(cmd::kPopupDelete, 1));
}

TEST_F(PopupTest, TheSearchListHearsItsCommandsWithoutRows) {
    w.rows.clear();
    OpenSelectionPopup(ctx(), kSearchList);
    Render();
    EXPECT_EQ(PopupCommand(ctx(), text_cmd::kCoursewareSearch), kRepaint);
    EXPECT_EQ(w.seen.back(), CallbackSeen(text_cmd::kCoursewareSearch, 0));
    // Any other list without rows has nothing to act on.
    OpenSelectionPopup(ctx(), kExamPaperList);
    Render();
    EXPECT_EQ(PopupCommand(ctx(), cmd::kPopupSelect), kHandled);
    EXPECT_EQ(w.seen.back(), "fill 23");
}

TEST_F(PopupTest, RefreshOpensTheSameKindAfresh) {
    OpenSelectionPopup(ctx(), 4);
    w.rows = {u"新"};
    EXPECT_EQ(PopupCommand(ctx(), cmd::kPopupRefresh), kRepaint);
    ASSERT_TRUE(ctx().selectionPopup);
    EXPECT_EQ(Popup().kind, 4);
    EXPECT_EQ(Popup().rowCount, 1);
    EXPECT_EQ(ctx().handlers.key, &PopupKey);
    CloseSelectionPopup(ctx());
    EXPECT_EQ(ctx().handlers.key, &FakeKey);  // the screen's own, not the first list's
}

// The box of a long first row draws its top edge on the row between the
// frame and the list; moving off the row leaves neither that edge behind
// nor a gap in the frame.
TEST_F(PopupTest, MovingOffTheFirstRowsBoxLeavesTheFrameAsItWas) {
    Rows(3, 0, 40);
    OpenSelectionPopup(ctx(), 1);
    Render();
    ASSERT_GT(Popup().rowTextBox.lineCount, 1u);
    const int above = List().top - 1;
    const int frame = List().top - 2;
    const int x = List().left + List().width / 2;
    EXPECT_NE(At(x, above), 0xFFFFFFu);  // the box's edge
    ASSERT_EQ(Key(vk::Down), kRepaint);
    ASSERT_EQ(List().cursorRow, 1);
    for (int column = 0; column < List().left + List().width; ++column) {
        EXPECT_EQ(At(column, above), column == 0 ? At(0, above) : 0xFFFFFFu) << column;
        EXPECT_EQ(At(column, frame), 0xFF0000u) << column;  // the frame's blue line, whole
    }
}

// A row of 200 characters wraps into more lines than the box shows.
TEST_F(PopupTest, TheRowTextBoxScrollsBeforeTheCursorMoves) {
    Rows(3, 0, 200);
    OpenSelectionPopup(ctx(), 1);
    Render();
    const TextLayout& box = Popup().rowTextBox;
    ASSERT_GT(box.lineCount, 5u);
    EXPECT_EQ(box.linesShown, 5);
    const std::uint32_t hidden = box.lineCount - 5;
    for (std::uint32_t i = 1; i <= hidden; ++i) {
        EXPECT_EQ(Key(vk::Down), kRepaint);
        EXPECT_EQ(List().cursorRow, 0);
        EXPECT_EQ(box.firstVisibleLine, i);
    }
    EXPECT_EQ(Key(vk::Down), kRepaint);
    EXPECT_EQ(List().cursorRow, 1);
    EXPECT_EQ(box.lineCount, 0u);  // the next row fits: no box
    Key(vk::Up);
    EXPECT_EQ(List().cursorRow, 0);
    EXPECT_EQ(box.firstVisibleLine, 0u);  // laid out afresh
    EXPECT_EQ(Key(vk::Up), kRepaint);     // the box at its top: the cursor wraps
    EXPECT_EQ(List().cursorRow, 2);
}

TEST_F(PopupTest, OnTheBottomRowDownFirstMakesRoomForTheBox) {
    Rows(10, 6, 120);
    OpenSelectionPopup(ctx(), 1);
    List().cursorRow = 6;
    Render();
    TextLayout& box = Popup().rowTextBox;
    ASSERT_GE(box.lineCount, 5u);
    std::vector<int> shown{box.linesShown};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Key(vk::Down), kRepaint);
        EXPECT_EQ(List().firstVisibleLine + List().cursorRow, 6u);  // the same row
        shown.push_back(box.linesShown);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(List().firstVisibleLine, 3u);
    EXPECT_EQ(box.firstVisibleLine, 0u);
    Key(vk::Down);  // now the box scrolls
    EXPECT_EQ(List().firstVisibleLine, 3u);
    EXPECT_EQ(box.firstVisibleLine, 1u);
}

TEST_F(PopupTest, TheBoxOnTheLastRowDownStartsOver) {
    Rows(3, 2, 120);
    OpenSelectionPopup(ctx(), 1);
    List().cursorRow = 2;
    Render();
    const TextLayout& box = Popup().rowTextBox;
    while (box.firstVisibleLine + box.linesShown < box.lineCount) Key(vk::Down);
    EXPECT_EQ(Key(vk::Down), kRepaint);
    EXPECT_EQ(List().cursorRow, 0);
    EXPECT_EQ(List().firstVisibleLine, 0u);
}

class PopupTaps : public PopupTest, public ::testing::WithParamInterface<ProfileId> {
protected:
    PopupTaps() : PopupTest(GetParam()) {}

    // The icon of row cells is drawn at (x, y).
    bool RowIconAt(int x, int y) {
        const ImageHandle& icons = Popup().icons;
        for (int dy = 0; dy < 16; ++dy)
            for (int dx = 0; dx < 16; ++dx)
                if (ctx().shell.backBuffer->At(x + dx, y + dy) != icons.At(144 + dx, dy))
                    return false;
        return true;
    }
};

// Row 1 is expanded into a box of k lines: the rows below it are drawn k - 1
// rows further down, and a tap finds the row drawn where it lands.
TEST_P(PopupTaps, ATapBelowAnExpandedBoxSelectsTheRowDrawnThere) {
    Rows(6, 1, 100);
    OpenSelectionPopup(ctx(), 1);
    List().cursorRow = 1;
    Render();
    const TextLayout& list = List();
    const TextLayout& box = Popup().rowTextBox;
    const int k = box.linesShown;
    ASSERT_GE(k, 3);
    const int h = list.lineHeight;
    const int row2 = list.top + (1 + k) * h;
    ASSERT_TRUE(RowIconAt(list.left, list.top));
    ASSERT_TRUE(RowIconAt(list.left, list.top + h));  // the cursor row keeps its icon
    ASSERT_TRUE(RowIconAt(list.left, row2));

    // In the box: the cursor row is chosen; beside it as well.
    EXPECT_EQ(Tap(box.left + 10, box.top + box.lineHeight * (k - 1) + 1), kRepaint);
    EXPECT_EQ(w.seen.back(), CallbackSeen(cmd::kPopupSelect, 1));
    w.seen.clear();
    EXPECT_EQ(Tap(list.left + 2, list.top + 2 * h + 1), kRepaint);
    EXPECT_EQ(w.seen, (std::vector<std::string>{CallbackSeen(cmd::kPopupSelect, 1)}));

    EXPECT_EQ(Tap(list.left + 40, row2 + h - 1), kRepaint);
    EXPECT_EQ(list.cursorRow, 2);
    Render();
    EXPECT_EQ(box.lineCount, 0u);
    EXPECT_TRUE(RowIconAt(list.left, list.top + 2 * h));  // rows back in place

    EXPECT_EQ(Tap(list.left + 40, list.top + 1), kRepaint);  // above: no shift
    EXPECT_EQ(list.cursorRow, 0);
    EXPECT_EQ(Tap(list.left + 40, list.top - 3), kNotHandled);  // the title
}

// A list shorter than its page draws its rows and nothing below them.
TEST_P(PopupTaps, AShortListShowsOnlyItsRows) {
    Rows(3);
    OpenSelectionPopup(ctx(), 1);
    Render();
    const TextLayout& list = List();
    ASSERT_GT(list.linesPerPage, 3);
    EXPECT_EQ(list.linesShown, 3);
    for (int row = 0; row < list.linesPerPage; ++row)
        EXPECT_EQ(RowIconAt(list.left, list.top + row * list.lineHeight), row < 3) << row;
}

INSTANTIATE_TEST_SUITE_P(Profiles, PopupTaps,
                         ::testing::Values(ProfileId::Vga, ProfileId::QvgaPocketPc),
                         [](const auto& info) { return std::string(GetProfile(info.param).name); });

TEST_F(PopupTest, TheScrollMarksPage) {
    Rows(20);
    OpenSelectionPopup(ctx(), 1);
    Render();
    const TextLayout& list = List();
    const int strip = list.left + list.width + 5;
    EXPECT_EQ(Tap(strip, list.top + list.height - 2), kRepaint);
    EXPECT_EQ(list.firstVisibleLine, 7u);
    EXPECT_EQ(Tap(strip, list.top + 2), kRepaint);
    EXPECT_EQ(list.firstVisibleLine, 0u);
}

struct PainterState {
    gfx::SystemFont* drawFont;
    gfx::SystemFont* measureFont;
    gfx::Colour colour;
    std::uint8_t fontMode;
    std::uint8_t pixelSize;
    std::uint8_t currentFont;
    std::uint8_t glyphFont;
    bool operator==(const PainterState&) const = default;
};

PainterState StateOf(const TextPainter& p) {
    return {p.drawFont, p.measureFont, p.ops.textColour, p.fontMode,
            p.pixelSize, p.currentFont, p.glyphFont};
}

// A screen that draws Korean with the bitmap font in its own colour.
void KoreanScreen(AppContext& ctx, gfx::DeviceContext& dc) {
    FakePaint(ctx, dc);
    SelectFont(ctx, 1);
    SelectFontFace(ctx, 3);
    SetTextColour(ctx, 0x123456);
}

TEST_F(PopupTest, ThePainterIsLeftAsTheScreenSetItAcrossOpenPaintAndClose) {
    ctx().handlers.paint = KoreanScreen;
    Render();
    TextPainter& painter = ctx().textPainter;
    ASSERT_NE(GlyphFont(painter), nullptr);
    const PainterState before = StateOf(painter);
    ASSERT_EQ(before.fontMode, 0);

    Rows(4, 1, 80);
    OpenSelectionPopup(ctx(), 1);
    Render();
    EXPECT_EQ(StateOf(painter), before);
    Key(vk::Down);  // a partial repaint, the box laid out
    ASSERT_GT(Popup().rowTextBox.lineCount, 1u);
    EXPECT_EQ(StateOf(painter), before);
    CloseSelectionPopup(ctx());
    EXPECT_EQ(StateOf(painter), before);
}

TEST_F(PopupTest, PaintsTheScreenThenTheFramedListWithTheCursorRowOnTheSelectionColour) {
    OpenSelectionPopup(ctx(), 1);
    Render();
    const PopupGeometry& g = PopupGeometryOf(ProfileId::QvgaPocketPc);
    const TextLayout& list = List();
    EXPECT_EQ(list.lineHeight, 17);  // the 12-pixel font's rows are raised
    EXPECT_EQ(list.top, g.listTop + g.listHeight - 7 * 17 - 2);
    EXPECT_EQ(At(5, 5), kScreenColour);                  // the covered screen
    EXPECT_EQ(At(0, list.top - 2), 0xFF0000u);           // the frame, blue
    EXPECT_EQ(At(g.frameWidth - 1, g.frameBottom - 1), 0xFF0000u);
    const int right = list.left + list.width - 3;  // right of the rows' text
    EXPECT_EQ(At(right, list.top + 1), kSelectionBrush);  // row 0
    EXPECT_EQ(At(right, list.top + 17 + 1), 0xFFFFFFu);   // row 1
    EXPECT_EQ(Popup().selectedRow, 0);
    EXPECT_EQ(list.linesShown, 3);

    // A key repaints the list alone: the screen above it is left as it was.
    gfx::FillRect(*ctx().shell.backBuffer, {0, 0, 10, 10}, 0x000001);
    Key(vk::Down);
    EXPECT_EQ(At(5, 5), 0x000001u);
    EXPECT_EQ(At(right, list.top + 17 + 1), kSelectionBrush);
    EXPECT_EQ(At(right, list.top + 1), 0xFFFFFFu);
}

TEST_F(PopupTest, AnEmptySearchListAsksForItsScopeInRed) {
    w.rows.clear();
    OpenSelectionPopup(ctx(), kSearchList);
    Render();
    const TextLayout& list = List();
    int red = 0;
    for (int y = list.top; y < list.top + list.height; ++y)
        for (int x = list.left; x < list.left + list.width; ++x)
            if (At(x, y) == 0x0000FFu) ++red;
    EXPECT_GT(red, 20);
}

}  // namespace
}  // namespace vane
