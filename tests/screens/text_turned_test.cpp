// The text screen's turned displays in the 176x220 profile: the menus that
// reach them, the keys, the page drawn turned, the pop-up dictionary over
// a turned page, and leaving for another screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/menu_bar.h"
#include "core/mode_switch.h"
#include "screens/dictionary/dictionary_screen.h"
#include "screens/dictionary/dictionary_state.h"
#include "screens/text/text_screen_state.h"
#include "tests/course/dictionary_fixtures.h"
#include "tests/screens/golden_picture.h"
#include "tests/screens/text_screen_rig.h"
#include "ui/display_transform.h"
#include "ui/selection_popup.h"
#include "ui/text_layout_view.h"

namespace vane {
namespace {

using testing::PagesOfSentences;
using testing::TextCourseImage;
using testing::TextScreenRig;

// Courseware types: TurnedRig stores its settings under the same type it opens, so the stored
// display mode is the one the opened screen starts in.
constexpr int kReading = 2;
constexpr int kSentences = 5;

// A settings record whose last byte is the display mode; every other byte is the same in each
// test, so rigs differ only in their mode.
std::vector<std::uint8_t> SettingsWithDisplay(std::uint8_t mode) {
    return {1, 0, 0, 10, 1, 0, 1, 6, 5, 4, 0x82, mode};
}

// A rig in 176x220 showing a courseware of type in the display mode.
struct TurnedRig {
    // Stores the settings before opening, so the screen starts in mode without any menu command.
    // The two EXPECTs record a failed open or a lost mode but let construction finish.
    TurnedRig(int type, std::uint8_t mode) {
        rig.StoreSettings(type, SettingsWithDisplay(mode));
        EXPECT_EQ(rig.Open(TextCourseImage(static_cast<std::uint8_t>(type), PagesOfSentences(2, 40))),
                  OpenCoursewareStatus::Opened);
        EXPECT_EQ(ctx().displayMode, mode);
    }
    AppContext& ctx() { return rig.ctx(); }
    // Built before the constructor body runs, so StoreSettings and Open both act on a
    // Small-profile rig.
    TextScreenRig rig{ProfileId::Small};
};

// ---- Menus ---------------------------------------------------------------

std::vector<std::uint32_t> DisplayMenuCommands(const SoftKeyBarDescription& bar) {
    // Gathers the submenu ids under every entry with the display-style label. A bar without that
    // entry gives an empty list, which then fails the comparisons below.
    std::vector<std::uint32_t> ids;
    for (const MenuEntry& entry : bar.menu)
        if (entry.label == u"显示方式")
            for (const MenuEntry& item : entry.submenu) ids.push_back(item.id);
    return ids;
}

// Across every profile, both the reading and the sentence bars must offer the two upright
// commands, plus the clockwise and anticlockwise ones exactly when the profile has rotation. The
// order of the ids is compared too.
TEST(TurnedDisplayMenus, OnlyAProfileThatTurnsOffersTheTurnedDisplays) {
    const std::vector<std::uint32_t> upright = {text_cmd::kDisplayNormal, text_cmd::kDisplayFullScreen};
    const std::vector<std::uint32_t> turning = {text_cmd::kDisplayNormal, text_cmd::kDisplayFullScreen,
                                                text_cmd::kDisplayClockwise, text_cmd::kDisplayAnticlockwise};
    for (const ScreenProfile& profile : AllProfiles()) {
        for (const std::uint16_t bar : {menu_bar::kReading, menu_bar::kSentence}) {
            const SoftKeyBarDescription* found = FindProfileMenuBar(profile, bar);
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(DisplayMenuCommands(*found), profile.hasRotation ? turning : upright)
                << profile.name << " " << bar;
        }
    }
    // The Small profile's bar 133 is checked by position: entry 7 must hold four items, with the
    // two turned labels third and fourth.
    const SoftKeyBarDescription& small = *FindProfileMenuBar(GetProfile(ProfileId::Small), 133);
    const MenuEntry& style = small.menu[7];
    ASSERT_EQ(style.submenu.size(), 4u);
    EXPECT_EQ(style.submenu[2].label, u"顺时针旋转");
    EXPECT_EQ(style.submenu[3].label, u"逆时针旋转");
    // Every other bar is the one of every build.
    EXPECT_EQ(FindProfileMenuBar(GetProfile(ProfileId::Small), menu_bar::kHome), FindMenuBar(130));
}

// Each command must set displayMode, set both transform fields to the same value, and create the
// rotated font only when that value is nonzero. For example, kDisplayAnticlockwise gives mode 3
// and transform 2.
TEST(TurnedDisplayMenus, TheMenuItemsTurnTheTextScreen) {
    TurnedRig turned(kReading, display_mode::kNormal);
    AppContext& ctx = turned.ctx();
    struct Step {
        CommandId command;
        std::uint8_t mode;
        int set;
    };
    // Each step starts from the state the step before left. So the list covers going from
    // clockwise straight to anticlockwise, a turned page going full screen, turning again from
    // full screen, and a return to normal.
    for (const Step& step :
         {Step{text_cmd::kDisplayClockwise, 2, 1}, Step{text_cmd::kDisplayAnticlockwise, 3, 2},
          Step{text_cmd::kDisplayFullScreen, 1, 0}, Step{text_cmd::kDisplayClockwise, 2, 1},
          Step{text_cmd::kDisplayNormal, 0, 0}}) {
        turned.rig.Command(step.command);
        EXPECT_EQ(ctx.displayMode, step.mode) << step.command;
        EXPECT_EQ(ctx.textPainter.transformSet, step.set) << step.command;
        EXPECT_EQ(ctx.textPainter.transformMode, step.set) << step.command;
        EXPECT_EQ(ctx.textScreen->rotatedFont != nullptr, step.set != 0) << step.command;
    }
}

// A record written by a 176x220 build, or a damaged one, never turns or
// shifts the text of a profile that cannot turn.
TEST(TurnedDisplayMenus, AProfileThatCannotTurnShowsTurnedSettingsUpright) {
    // Each non-turning profile opens a record that asks for a turned mode and then also gets the
    // clockwise command. Both must leave the mode normal, with no transform and no rotated font.
    for (const ProfileId profile : {ProfileId::QvgaSmartphone, ProfileId::Landscape, ProfileId::Vga}) {
        for (const std::uint8_t mode : {display_mode::kClockwise, display_mode::kAnticlockwise}) {
            TextScreenRig rig(profile);
            rig.StoreSettings(kReading, SettingsWithDisplay(mode));
            ASSERT_EQ(rig.Open(TextCourseImage(2, PagesOfSentences(1, 10))),
                      OpenCoursewareStatus::Opened);
            AppContext& ctx = rig.ctx();
            // Sent after the open, so the menu path is shown to be refused as well as the stored
            // record.
            rig.Command(text_cmd::kDisplayClockwise);
            EXPECT_EQ(ctx.displayMode, display_mode::kNormal) << int(profile) << int(mode);
            EXPECT_EQ(ctx.textPainter.transformSet, 0);
            EXPECT_EQ(ctx.textPainter.transformMode, 0);
            EXPECT_EQ(ctx.textScreen->rotatedFont, nullptr);
        }
    }
}

// ---- Keys ----------------------------------------------------------------

enum class Move { CursorUp, CursorDown, PageUp, PageDown };

// One key in one mode: name becomes the test's name, and move is the effect the key must have.
struct TurnedKeyCase {
    const char* name;
    std::uint8_t mode;
    std::uint32_t key;
    Move move;
};

class TurnedKeyTest : public ::testing::TestWithParam<TurnedKeyCase> {};

TEST_P(TurnedKeyTest, TheCursorKeysFollowTheTurn) {
    const TurnedKeyCase& c = GetParam();
    TurnedRig turned(kSentences, c.mode);
    TextLayout& layout = turned.ctx().mainLayout;
    const int page = layout.linesPerPage;
    // A page of more than four lines keeps rows 1 and 3 on the same page as row 2, so a one-row
    // cursor move cannot scroll.
    ASSERT_GT(page, 4);
    // Leaves whole pages above and below for the page keys. With the cursor on row 2, a cursor key
    // must leave firstVisibleLine where ScrollTo put it and move cursorRow to 1 or 3.
    ASSERT_TRUE(ScrollTo(layout, 2 * page, 2 * page + 2));
    const std::uint32_t first = layout.firstVisibleLine;
    const int row = layout.cursorRow;
    ASSERT_EQ(row, 2);

    turned.rig.Key(c.key);
    // Cursor moves must not scroll. Page moves are checked only by direction, not by distance.
    switch (c.move) {
    case Move::CursorUp:
    case Move::CursorDown:
        EXPECT_EQ(layout.firstVisibleLine, first);
        EXPECT_EQ(layout.cursorRow, c.move == Move::CursorUp ? row - 1 : row + 1);
        break;
    case Move::PageUp: EXPECT_LT(layout.firstVisibleLine, first); break;
    case Move::PageDown: EXPECT_GT(layout.firstVisibleLine, first); break;
    }
}

// In clockwise mode, Up and Down page, while Left and Right move the cursor down and up;
// anticlockwise reverses all four. The two full-screen cases show that an unturned page keeps Up
// as a cursor move and Left as a page move.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnedKeyTest,
    ::testing::Values(TurnedKeyCase{"clockwise_up_pages_up", 2, vk::Up, Move::PageUp},
                      TurnedKeyCase{"clockwise_down_pages_down", 2, vk::Down, Move::PageDown},
                      TurnedKeyCase{"clockwise_left_moves_down", 2, vk::Left, Move::CursorDown},
                      TurnedKeyCase{"clockwise_right_moves_up", 2, vk::Right, Move::CursorUp},
                      TurnedKeyCase{"anticlockwise_up_pages_down", 3, vk::Up, Move::PageDown},
                      TurnedKeyCase{"anticlockwise_down_pages_up", 3, vk::Down, Move::PageUp},
                      TurnedKeyCase{"anticlockwise_left_moves_up", 3, vk::Left, Move::CursorUp},
                      TurnedKeyCase{"anticlockwise_right_moves_down", 3, vk::Right, Move::CursorDown},
                      // Unturned, the keys keep their meaning.
                      TurnedKeyCase{"full_screen_up_moves_up", 1, vk::Up, Move::CursorUp},
                      TurnedKeyCase{"full_screen_left_pages_up", 1, vk::Left, Move::PageUp}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Pictures ------------------------------------------------------------

struct PageCase {
    const char* name;
    std::uint8_t mode;
};

class TurnedPageTest : public ::testing::TestWithParam<PageCase> {};

// Paints every layer, then compares the back buffer with the stored picture named after the case,
// such as text_176x220_clockwise.
TEST_P(TurnedPageTest, ThePageMatchesItsGolden) {
    TurnedRig turned(kReading, GetParam().mode);
    turned.rig.RenderAll();
    testing::ExpectGoldenPicture(*turned.ctx().shell.backBuffer,
                                 std::string("text_176x220_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnedPageTest,
                         ::testing::Values(PageCase{"clockwise", 2}, PageCase{"anticlockwise", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Pop-up dictionary and leaving ---------------------------------------

void ChooseDictionary(TextScreenRig& rig) {
    // Writes a two-word dictionary (apple, page) to the device's data folder and records it as the
    // first dictionary choice, leaving the other three slots null. A failed ASSERT here returns
    // only from this helper, so the calling test goes on.
    testing::WriteHostFile(
        rig.device.DataFolder() / "dict.qel",
        qelgen::BuildDictionary(fixtures::DictionaryCourseware(qelgen::Layout::Plain),
                                fixtures::WordsPlan({u"apple", u"page"}, 2))
            .bytes);
    CourseRef ref;
    ASSERT_TRUE(MakeCourseRef(u"\\My Documents\\dict.qel", kCourseRefRecordSlot, ref));
    auto block = AccessDictionarySelection(rig.ctx());
    ASSERT_TRUE(block && AccessDictionarySelection(rig.ctx(), *block, {&ref, nullptr, nullptr, nullptr}));
}

class TurnedPopupTest : public ::testing::TestWithParam<PageCase> {};

// Opening the pop-up for "page" must leave full screen and draw with no transform and the plain
// routines. Closing it must restore the mode, full screen and the turn's routines, and repaint the
// page pixel for pixel. set is mode minus one: clockwise 2 gives 1, anticlockwise 3 gives 2.
TEST_P(TurnedPopupTest, ThePopupDictionaryIsUprightAndGivesTheTurnBack) {
    const std::uint8_t mode = GetParam().mode;
    const int set = mode - 1;
    TurnedRig turned(kReading, mode);
    AppContext& ctx = turned.ctx();
    ChooseDictionary(turned.rig);
    turned.rig.RenderAll();
    // Captured before the pop-up, as the picture that closing the pop-up must give back.
    const std::vector<gfx::Pixel> before = turned.rig.Pixels();
    // A reference, so each later check reads the host's current full-screen flag rather than a
    // copy.
    const bool& fullScreen = turned.rig.device.host.fullScreen;
    EXPECT_TRUE(fullScreen);

    OpenPopupDictionary(ctx, u"page");
    ASSERT_EQ(ctx.popupDictionaryStatus, static_cast<std::uint8_t>(PopupDictionaryStatus::Shown));
    EXPECT_FALSE(fullScreen) << "the pop-up dictionary shows in the normal window";
    EXPECT_EQ(ctx.textPainter.transformSet, 0);
    EXPECT_EQ(ctx.textPainter.transformMode, 0);
    EXPECT_EQ(ctx.textPainter.ops.textOut, PlainTextOut);
    EXPECT_EQ(ctx.textPainter.ops.outputPixel, TransformSetRoutines(0).outputPixel);
    // Paints while the pop-up is shown, so the restore below is tested after an upright paint.
    turned.rig.RenderAll();

    ClosePopupDictionary(ctx, 1);
    ASSERT_EQ(ctx.popupDictionaryStatus, static_cast<std::uint8_t>(PopupDictionaryStatus::None));
    EXPECT_EQ(ctx.displayMode, mode);
    EXPECT_TRUE(fullScreen);
    EXPECT_EQ(ctx.textPainter.transformSet, set);
    EXPECT_EQ(ctx.textPainter.transformMode, set);
    EXPECT_EQ(ctx.textPainter.ops.textOut, TransformSetRoutines(set).textOut);
    turned.rig.RenderAll();
    EXPECT_TRUE(turned.rig.Pixels() == before) << "the turned page is drawn as before";
}

// Switching to the listening screen must drop the turn entirely: mode 0, no transform, plain text
// output and no draw font.
TEST_P(TurnedPopupTest, TheNextScreenIsDrawnUpright) {
    TurnedRig turned(kReading, GetParam().mode);
    AppContext& ctx = turned.ctx();
    ASSERT_NE(ctx.textPainter.transformSet, 0);
    SwitchMode(ctx, kListeningScreen, 0, 0);
    EXPECT_EQ(ctx.displayMode, 0);
    EXPECT_EQ(ctx.textPainter.transformSet, 0);
    EXPECT_EQ(ctx.textPainter.transformMode, 0);
    EXPECT_EQ(ctx.textPainter.ops.textOut, PlainTextOut);
    EXPECT_EQ(ctx.textPainter.drawFont, nullptr);
}

// The rows of the chapter list over a page in mode, after a full paint.
std::vector<gfx::Pixel> ChapterListRows(std::uint8_t mode) {
    // Opens the chapter list over a page in mode and copies the list's row area pixel by pixel,
    // row by row; an empty result means no list opened. The check requires the page's turn to stay
    // while the list shows: mode 3 expects transform 2, and full screen (1) expects 0.
    TurnedRig turned(kReading, mode);
    AppContext& ctx = turned.ctx();
    turned.rig.Command(text_cmd::kChapters);
    // Returning early skips the paint and the check of the turn when no list appeared.
    if (!ctx.selectionPopup) return {};
    turned.rig.RenderAll();
    EXPECT_EQ(ctx.textPainter.transformSet, mode >= 2 ? mode - 1 : 0) << "the page's turn is kept";
    const TextLayout& rows = ctx.selectionPopup->rowList;
    std::vector<gfx::Pixel> pixels;
    for (int y = rows.top; y < rows.top + rows.height; ++y)
        for (int x = rows.left; x < rows.left + rows.width; ++x)
            pixels.push_back(ctx.shell.backBuffer->At(x, y));
    return pixels;
}

// The list's rows over a turned page must equal those over an upright full-screen page. The
// non-empty check stops two empty results from passing as equal.
TEST_P(TurnedPopupTest, AListOverTheTurnedPageIsDrawnUpright) {
    const std::vector<gfx::Pixel> upright = ChapterListRows(display_mode::kFullScreen);
    ASSERT_FALSE(upright.empty());
    EXPECT_TRUE(ChapterListRows(GetParam().mode) == upright);
}

// Both turned modes run through all three pop-up tests.
INSTANTIATE_TEST_SUITE_P(Cases, TurnedPopupTest,
                         ::testing::Values(PageCase{"clockwise", 2}, PageCase{"anticlockwise", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
