/*
 * Tests the home screen's drawing, key and pen handling on each device profile. SyntheticSheet
 * paints every sprite rectangle of a profile's geometry in its own colour, so a single back-buffer
 * pixel tells which sprite was drawn there. The parameterised fixture sets up the main window,
 * swaps in that sheet and renders a full repaint; its tests then compare pixels before and after
 * an event delivered through the host. Other tests call HomeScreenKey and HomeScreenPen directly
 * and check the selected icon and the selection popup. Enter and pen-up open a popup for the
 * icon's mode and leave the screen mode unchanged.
 */
#include "core/home_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/main_window.h"
#include "core/startup.h"
#include "tests/core/test_device.h"
#include "tests/profile_cases.h"

namespace vane {
namespace {

using testing::TestDevice;

// Each sprite family has its own high byte, with the icon index added, so no two sprites share a
// colour.
constexpr gfx::Colour kBackground = 0x101010;
gfx::Colour PictureColour(int i) { return 0x200000 + static_cast<gfx::Colour>(i); }
gfx::Colour MarkColour(int i) { return 0x300000 + static_cast<gfx::Colour>(i); }
gfx::Colour CaptionColour(int i) { return 0x400000 + static_cast<gfx::Colour>(i); }
// Fills the sheet outside every sprite, so a blit from outside a source rectangle would show up.
constexpr gfx::Colour kUnused = 0x0000FF;

// Converts x, y, width and height into a rectangle with exclusive right and bottom edges.
gfx::Rect RectOf(const SpriteRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

// A synthetic home sheet: every sprite rectangle in a colour of its own, so a
// pixel tells which sprite was drawn there.
ImageHandle SyntheticSheet(ProfileId profile) {
    const HomeGeometry& g = HomeGeometryOf(profile);
    std::vector<std::pair<gfx::Rect, gfx::Colour>> sprites = {
        {{0, 0, g.background.width, g.background.height}, kBackground}};
    for (int i = 0; i < kHomeIconCount; ++i) {
        sprites.push_back({RectOf(g.PictureSource(i)), PictureColour(i)});
        sprites.push_back({RectOf(g.MarkSource(i)), MarkColour(i)});
        sprites.push_back({RectOf(g.CaptionSource(i)), CaptionColour(i)});
    }
    // The sheet is as large as the furthest right and bottom edges of any sprite, so every source
    // rectangle lies on it.
    gfx::Rect bounds;
    for (const auto& [rect, colour] : sprites) {
        bounds.right = std::max(bounds.right, rect.right);
        bounds.bottom = std::max(bounds.bottom, rect.bottom);
    }
    auto sheet = std::make_unique<gfx::Surface>(bounds.right, bounds.bottom);
    gfx::FillRect(*sheet, bounds, kUnused);
    // The background is filled first, so sprites that lie over it keep their own colour.
    for (const auto& [rect, colour] : sprites) gfx::FillRect(*sheet, rect, colour);
    ImageHandle image;
    // The narrowing casts need the sheet's size to fit in 16 bits.
    image.width = static_cast<std::uint16_t>(bounds.right);
    image.height = static_cast<std::uint16_t>(bounds.bottom);
    image.bitmap = std::move(sheet);
    return image;
}

gfx::Colour At(const AppContext& ctx, int x, int y) {
    return testing::ColourAt(*ctx.shell.backBuffer, x, y);
}

class HomeScreenTest : public ::testing::TestWithParam<ProfileId> {
protected:
    // The device is built for the profile under test, so the geometry and the window match it.
    HomeScreenTest() : device(GetParam()) {}
    // The order matters: set-up loads the window, the synthetic sheet then replaces its screen
    // image, and a full-repaint render gives each test a complete first frame.
    void SetUp() override {
        ASSERT_TRUE(SetUpMainWindow(ctx(), u""));
        ctx().screenImage = SyntheticSheet(GetParam());
        ctx().repaintFlags = repaint::kAll;
        RenderBackBuffer(ctx());
    }
    void TearDown() override { TearDownMainWindow(ctx()); }
    AppContext& ctx() { return device.ctx; }
    const HomeGeometry& geometry() { return HomeGeometryOf(GetParam()); }

    TestDevice device;
};

// Icon 5 is selected at start. Its top-left and bottom-right pixels (the last pixel inside) carry
// picture 5's colour, which shows that the whole sprite was copied without an offset.
TEST_P(HomeScreenTest, StartsWithTheDownloadCentreSelected) {
    const HomeGeometry& g = geometry();
    const HomeIconPlaces& icon = g.icons[5];
    EXPECT_EQ(ctx().homeIcon, 5);
    EXPECT_EQ(kHomeIconModes[5], kDownloadCentre);
    EXPECT_EQ(At(ctx(), icon.pictureLeft, icon.pictureTop), PictureColour(5));
    const int right = icon.pictureLeft + g.picture.width - 1;
    const int bottom = icon.pictureTop + g.picture.height - 1;
    EXPECT_EQ(At(ctx(), right, bottom), PictureColour(5));
    EXPECT_EQ(At(ctx(), icon.markLeft, icon.markTop), MarkColour(5));
    EXPECT_EQ(At(ctx(), g.caption.x, g.caption.y), CaptionColour(5));
    EXPECT_EQ(At(ctx(), g.caption.x + g.caption.width - 1, g.caption.y + g.caption.height - 1),
              CaptionColour(5));
    // Another icon's mark is not drawn; the background shows.
    EXPECT_EQ(At(ctx(), g.icons[0].markLeft, g.icons[0].markTop), kBackground);
}

TEST_P(HomeScreenTest, PartialRepaintTouchesOnlyTheOldAndNewIconsAndTheCaption) {
    const HomeGeometry& g = geometry();
    // Snapshot of the full frame, compared pixel by pixel after the key is handled.
    const std::vector<gfx::Pixel> before = ctx().shell.backBuffer->pixels;
    // Select icon 4 (down from 5 wraps to 0; up goes to 4).
    UiEvent up;
    up.kind = UiEventKind::KeyDown;
    up.a = vk::Up;
    ASSERT_EQ(device.host.Deliver(up), kRepaint);
    ASSERT_EQ(ctx().homeIcon, 4);

    // Only the pictures and marks of the old and new icons and the shared caption may change.
    std::vector<gfx::Rect> allowed;
    for (int i : {4, 5}) {
        const HomeIconPlaces& icon = g.icons[static_cast<std::size_t>(i)];
        allowed.push_back({icon.pictureLeft, icon.pictureTop, icon.pictureLeft + g.picture.width,
                           icon.pictureTop + g.picture.height});
        allowed.push_back({icon.markLeft, icon.markTop, icon.markLeft + g.mark.width,
                           icon.markTop + g.mark.height});
    }
    allowed.push_back(RectOf(g.caption));
    const gfx::Surface& after = *ctx().shell.backBuffer;
    for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            // The buffer is row-major with a stride of one surface width.
            const std::size_t index = static_cast<std::size_t>(y) * after.width + x;
            if (before[index] == after.pixels[index]) continue;
            const auto contains = [&](const gfx::Rect& r) {
                return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            };
            const bool inside = std::any_of(allowed.begin(), allowed.end(), contains);
            // ASSERT stops at the first stray pixel instead of reporting every one.
            ASSERT_TRUE(inside) << "pixel " << x << "," << y << " changed";
        }
    }
    const HomeIconPlaces& old = g.icons[5];
    const HomeIconPlaces& selected = g.icons[4];
    // The old icon's mark is erased back to the background rather than left behind.
    EXPECT_EQ(At(ctx(), old.markLeft, old.markTop), kBackground);
    EXPECT_EQ(At(ctx(), selected.markLeft, selected.markTop), MarkColour(4));
    EXPECT_EQ(At(ctx(), selected.pictureLeft, selected.pictureTop), PictureColour(4));
    EXPECT_EQ(At(ctx(), g.caption.x, g.caption.y), CaptionColour(4));
}

// Runs the fixture once for each profile, named by its case name.
INSTANTIATE_TEST_SUITE_P(Profiles, HomeScreenTest, testing::AllProfileIds(), testing::ProfileCaseName);

// Down and Left step forward and Up and Right step back, wrapping over icons 0 to 5: 5 with Down
// gives 0, and 0 with Up gives 5. Clearing repaintFlags first shows that a move sets only the
// pressed-button flag. Key 7 is not handled.
TEST(HomeScreenKeys, MoveWithWrapAroundAndEnterOpensTheMode) {
    TestDevice device;
    AppContext& ctx = device.ctx;
    ASSERT_TRUE(SetUpMainWindow(ctx, u""));
    // Installed before Enter, which opens a selection popup.
    ctx.popupRowFiller = testing::FillOneTestRow;
    struct Case {
        int from;
        int key;
        int to;
    };
    const Case cases[] = {
        {0, kKeyDown, 1}, {0, kKeyLeft, 1}, {5, kKeyDown, 0}, {5, kKeyLeft, 0},
        {3, kKeyUp, 2},   {3, kKeyRight, 2}, {0, kKeyUp, 5},  {0, kKeyRight, 5},
    };
    for (const Case& c : cases) {
        ctx.homeIcon = static_cast<std::uint8_t>(c.from);
        ctx.repaintFlags = 0;
        EXPECT_EQ(HomeScreenKey(ctx, c.key), kRepaint);
        EXPECT_EQ(ctx.homeIcon, c.to) << c.from << " key " << c.key;
        EXPECT_EQ(ctx.repaintFlags, repaint::kPressedButton);
    }
    EXPECT_EQ(HomeScreenKey(ctx, 7), kNotHandled);

    // Enter on the reading icon offers the reading courseware.
    ctx.homeIcon = 1;
    EXPECT_EQ(HomeScreenKey(ctx, kKeyEnter), kRepaint);
    ASSERT_TRUE(ctx.selectionPopup);
    EXPECT_EQ(ctx.selectionPopup->kind, kReadingScreen);
    // Enter opens a popup for the mode and leaves the screen mode at home.
    EXPECT_EQ(ctx.screenMode, kHomeScreen);
    TearDownMainWindow(ctx);
}

struct HomeTapCase {
    ProfileId profile;
    int x;
    int y;
    int icon;  // -1: none
};

TEST(HomeScreenPen, HitsTheTapAreaUpToItsEdges) {
    // Each case lies on or just past a tap-area edge, and the edges are inclusive. On VGA, icon 0
    // covers x 325–407 and y 87–170, so 324, 408 and 171 miss. On the QVGA Pocket PC, icon 5
    // covers x 11–49 and y 208–245.
    const HomeTapCase cases[] = {
        {ProfileId::Vga, 325, 87, 0},          {ProfileId::Vga, 407, 170, 0},
        {ProfileId::Vga, 408, 87, -1},         {ProfileId::Vga, 325, 171, -1},
        {ProfileId::Vga, 324, 100, -1},        {ProfileId::Vga, 5, 396, 5},
        {ProfileId::QvgaPocketPc, 11, 208, 5}, {ProfileId::QvgaPocketPc, 49, 245, 5},
        {ProfileId::QvgaPocketPc, 50, 208, -1}, {ProfileId::QvgaPocketPc, 11, 246, -1},
        {ProfileId::QvgaSmartphone, 62, 200, 4}, {ProfileId::QvgaSmartphone, 100, 237, 4},
        {ProfileId::QvgaSmartphone, 101, 200, -1}, {ProfileId::Landscape, 129, 35, 2},
        {ProfileId::Landscape, 170, 74, 2},   {ProfileId::Landscape, 128, 35, -1},
        {ProfileId::Landscape, 129, 75, -1},
    };
    for (const HomeTapCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << GetProfile(c.profile).name << " " << c.x << "," << c.y);
        TestDevice device(c.profile);
        AppContext& ctx = device.ctx;
        // Set by hand because this device skips SetUpMainWindow, and the pen is ignored while the
        // count is 0.
        ctx.homeIconCount = kHomeIconCount;
        // The start differs from the expected hit, so every hit changes the selection and returns
        // kRepaint.
        ctx.homeIcon = c.icon == 0 ? 1 : 0;
        EXPECT_EQ(HomeScreenPen(ctx, c.x, c.y, 1), c.icon < 0 ? kNotHandled : kRepaint);
        if (c.icon >= 0) {
            EXPECT_EQ(ctx.homeIcon, c.icon);
        }
    }
}

// Pen-down on an unselected icon only selects it. Pen-down on the selected icon returns kHandled,
// and pen-up (last argument 0) opens that icon's popup.
TEST(HomeScreenPen, PenDownSelectsAndPenUpOpens) {
    TestDevice device(ProfileId::QvgaPocketPc);
    AppContext& ctx = device.ctx;
    ASSERT_TRUE(SetUpMainWindow(ctx, u""));
    ctx.popupRowFiller = testing::FillOneTestRow;
    const HomeIconPlaces& drill = HomeGeometryOf(ProfileId::QvgaPocketPc).icons[2];
    EXPECT_EQ(HomeScreenPen(ctx, drill.tapLeft, drill.tapTop, 1), kRepaint);
    EXPECT_EQ(ctx.homeIcon, 2);
    EXPECT_FALSE(ctx.selectionPopup);
    EXPECT_EQ(HomeScreenPen(ctx, drill.tapLeft, drill.tapTop, 1), kHandled);  // already selected
    EXPECT_EQ(HomeScreenPen(ctx, drill.tapLeft, drill.tapTop, 0), kRepaint);
    ASSERT_TRUE(ctx.selectionPopup);
    EXPECT_EQ(ctx.selectionPopup->kind, kDrillScreen);

    ctx.homeIconCount = 0;  // not shown
    EXPECT_EQ(HomeScreenPen(ctx, drill.tapLeft, drill.tapTop, 1), kNotHandled);
    TearDownMainWindow(ctx);
}

// The Small profile's pen slot is never set to HomeScreenPen.
TEST(HomeScreenPen, ProfileWithoutStylusHasNoPenSlot) {
    TestDevice device(ProfileId::Small);
    ASSERT_TRUE(SetUpMainWindow(device.ctx, u""));
    EXPECT_NE(device.ctx.handlers.pen, &HomeScreenPen);
    TearDownMainWindow(device.ctx);
}

TEST(HomeScreen, EnterLoadsTheSheetAndLeaveReleasesIt) {
    TestDevice device;
    AppContext& ctx = device.ctx;
    ASSERT_TRUE(SetUpMainWindow(ctx, u""));
    EXPECT_EQ(ctx.homeIconCount, kHomeIconCount);
    ctx.screenImage = SyntheticSheet(ProfileId::Vga);
    // An argument of 0 leaves the screen: the sheet is released and the last host call stops timer
    // 100.
    EnterLeaveHomeScreen(ctx, 0);
    EXPECT_FALSE(ctx.screenImage.IsLoaded());
    EXPECT_EQ(device.host.calls.back(), "StopTimer 100");
    TearDownMainWindow(ctx);
}

}  // namespace
}  // namespace vane
