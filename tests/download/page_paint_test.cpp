/*
 * Painting tests of the download centre's page view, run in every screen profile. PageScreenRig
 * writes the page into t.0, loads it and paints the whole screen into a surface of the profile's
 * size. The checks read single pixels at positions computed from the layout's top, left, line
 * height and cursor row.
 */
#include "download/page_paint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "download/download_centre.h"
#include "download/download_work.h"
#include "profiles/screen_profile.h"
#include "tests/profile_cases.h"
#include "tests/download/page_screen_rig.h"
#include "tests/ui/layout_fixtures.h"
#include "tools/qelgen/page_builder.h"

namespace vane {
namespace {

using qelgen::PageBuilder;
using testing::TestDevice;

constexpr gfx::Pixel kSelectionPixel = gfx::PixelFromColour(0xE8BC8E);
// The link colour {0, 0, 255} with its components reversed, the same order that the background
// check below uses.
constexpr gfx::Pixel kBluePixel = gfx::PixelFromColour(0xFF0000);

// The download centre on screen in a profile, showing a page written by the
// test into t.0.
class PagePaintTest : public ::testing::TestWithParam<ProfileId> {
protected:
    void Show(const std::vector<std::uint8_t>& page) { rig.Show(page); }
    void Paint() { rig.Paint(); }

    PageView& View() { return device.ctx.downloadWork->pageView; }

    // device and surface are references into the rig, declared after it so that they bind to its
    // constructed members.
    testing::PageScreenRig rig{GetParam()};
    TestDevice& device = rig.device;
    gfx::Surface& surface = rig.surface;
};

TEST_P(PagePaintTest, TheFocusedLinkIsFramedOnTheSelectionColour) {
    PageBuilder b;
    b.Title(u"页");
    b.Background({200, 220, 240});
    b.CentredText({0, 0, 0}, u"长长", {0, 128, 0});
    b.Picture(1, 40, 30, "/p.png");
    b.Link({0, 0, 255}, 0, 0, u"link", "/l");
    b.Link({0, 0, 0}, 0, 0, u"text", "");
    Show(b.Finish());
    // The count is the centred text, three lines for the picture and one line for each of the two
    // links. The title and the background take no line.
    ASSERT_EQ(View().layout.lineCount, 1u + 3u + 2u);
    const PageItem* focused = FocusedPageItem(View());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->url, "/l");
    Paint();
    const TextLayout& l = View().layout;
    // The top pixel row of the cursor's line.
    const int y = l.top + static_cast<int>(l.cursorRow) * l.lineHeight;
    EXPECT_EQ(surface.At(focused->x, y), kBluePixel);  // the frame
    // Two pixels in from the right edge and down from the top, inside the frame, the fill shows.
    EXPECT_EQ(surface.At(focused->x + focused->width - 2, y + 2), kSelectionPixel);
    // The page's own background below the last line.
    EXPECT_EQ(surface.At(l.left + l.width - 2, l.top + 8 * l.lineHeight), gfx::PixelFromColour(0xF0DCC8));
    // The picture's placeholder, centred.
    const int pictureY = l.top + l.lineHeight + 2;
    // The picture starts on the second line, and its placeholder is drawn at the horizontal centre
    // of the view.
    EXPECT_EQ(surface.At(l.left + l.width / 2, pictureY), kSelectionPixel);
}

TEST_P(PagePaintTest, TheStatusLineTakesTheBottomLineOnItsBackground) {
    PageBuilder b;
    b.StatusText({0, 0, 0}, u"状态", {0, 200, 0});
    for (int i = 0; i < 40; ++i) b.Link({0, 0, 255}, 0, 0, u"link", "/l");
    Show(b.Finish());
    const TextLayout& l = View().layout;
    const PageGeometry& g = PageGeometryOf(GetParam());
    // The status line takes one line off the page, whatever the profile's view height.
    EXPECT_EQ(l.linesPerPage, g.viewHeight / l.lineHeight - 1);
    Paint();
    // A pixel just inside the view's bottom-right corner lies on the status line, painted in its
    // {0, 200, 0} background.
    EXPECT_EQ(surface.At(g.screenWidth - 2, g.top + g.viewHeight - 2), gfx::PixelFromColour(0x00C800));
}

TEST_P(PagePaintTest, WithoutAPageTheConnectingMessageIsShown) {
    Paint();
    EXPECT_FALSE(View().message.lineLengths.empty());
    Paint();
    const PageGeometry& g = PageGeometryOf(GetParam());
    bool red = false;
    // Scans the message's columns from top to bottom for any pixel of the message colour.
    for (int x = g.messageLeft; x < g.messageRight && !red; ++x) {
        for (int y = 0; y < surface.height && !red; ++y) red = surface.At(x, y) == gfx::PixelFromColour(0x0000FF);
    }
    EXPECT_TRUE(red);
}

// One instantiation per profile, with each case named by ProfileCaseName.
INSTANTIATE_TEST_SUITE_P(Profiles, PagePaintTest, testing::AllProfileIds(), testing::ProfileCaseName);

}  // namespace
}  // namespace vane
