/*
 * Checks the drawing functions that write through a DeviceContext against small text pictures, so
 * that each clipping edge case can be read at a glance. Each case draws on a fresh 6x4 surface
 * with its own clip. Render turns the surface into rows of characters, and RasterRows pads the
 * expected rows with untouched ones so the two strings compare directly. A second test checks that
 * a context with no surface attached ignores every call, including the indexed copy, and draws
 * once a surface is attached.
 */
#include "platform/gfx/device_context.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vane::gfx {
namespace {

// Cases draw on a 6x4 surface and compare it with a picture: '.' untouched,
// '#' the ink, letters the pixels copied from the 3x3 source "abc/def/ghi".
constexpr int kWidth = 6;
constexpr int kHeight = 4;
// Render tells ink apart from untouched pixels and from copied letters through
// PixelFromColour(kInk), so that value must differ from 0 and from 'a' to 'i'.
constexpr Colour kInk = 0x0000FF;

// Pixels are stored row by row, so index y * 3 + x holds 'a' + index, and (1, 1) holds 'e'.
Surface LetterSource() {
    Surface source(3, 3);
    for (int i = 0; i < 9; ++i) source.pixels[i] = static_cast<Pixel>('a' + i);
    return source;
}

// A fresh surface must read as zero for the '.' rows to hold; any other pixel is shown as its own
// character code.
std::string Render(const Surface& surface) {
    std::string out;
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            const Pixel p = surface.At(x, y);
            out += p == 0 ? '.' : p == PixelFromColour(kInk) ? '#' : static_cast<char>(p);
        }
        out += '\n';
    }
    return out;
}

// The padding row is six dots, matching kWidth.
std::string RasterRows(const std::vector<std::string>& rows) {
    std::string out;
    for (int y = 0; y < kHeight; ++y)
        out += (y < static_cast<int>(rows.size()) ? rows[y] : "......") + '\n';
    return out;
}

struct RasterCase {
    std::string name;
    Rect clip;
    std::function<void(DeviceContext&, const Surface& source)> draw;
    std::vector<std::string> expected;  // missing rows are untouched
};

// Rectangles are {left, top, right, bottom} with right and bottom excluded: {-2, -1, 2, 2} clips
// to columns 0-1 of rows 0-1, and an inverted rectangle draws nothing.
TEST(Raster, DrawingClipsAtEveryEdge) {
    const Rect all{0, 0, kWidth, kHeight};
    // A frame draws its right and bottom sides at right - 1 and bottom - 1, and lines leave out
    // their end point: from (0,0) to (4,0) sets x = 0..3, and from (5,3) up to (5,0) sets rows 3,
    // 2 and 1.
    const RasterCase cases[] = {
        {"fill over the left and top edges", all,
         [](DeviceContext& dc, const Surface&) { FillRect(dc, {-2, -1, 2, 2}, kInk); },
         {"##....", "##...."}},
        {"fill over the right and bottom edges", all,
         [](DeviceContext& dc, const Surface&) { FillRect(dc, {4, 2, 9, 9}, kInk); },
         {"......", "......", "....##", "....##"}},
        {"fill limited by the clip", {1, 1, 5, 3},
         [](DeviceContext& dc, const Surface&) { FillRect(dc, {-10, -10, 10, 10}, kInk); },
         {"......", ".####.", ".####."}},
        {"fill of an inverted rectangle", all,
         [](DeviceContext& dc, const Surface&) { FillRect(dc, {3, 3, 1, 1}, kInk); }, {}},
        {"clip outside the surface", {10, 10, 20, 20},
         [](DeviceContext& dc, const Surface&) { FillRect(dc, {0, 0, kWidth, kHeight}, kInk); },
         {}},
        {"frame inside", all,
         [](DeviceContext& dc, const Surface&) { DrawRect(dc, {1, 0, 5, 4}, kInk); },
         {".####.", ".#..#.", ".#..#.", ".####."}},
        {"frame over the left and top edges", all,
         [](DeviceContext& dc, const Surface&) { DrawRect(dc, {-1, -1, 3, 3}, kInk); },
         {"..#...", "..#...", "###..."}},
        {"line stops before its end point", all,
         [](DeviceContext& dc, const Surface&) { DrawLine(dc, 0, 0, 4, 0, kInk); }, {"####.."}},
        {"diagonal line", all,
         [](DeviceContext& dc, const Surface&) { DrawLine(dc, 0, 0, 3, 3, kInk); },
         {"#.....", ".#....", "..#..."}},
        {"upward line at the right edge", all,
         [](DeviceContext& dc, const Surface&) { DrawLine(dc, 5, 3, 5, 0, kInk); },
         {"......", ".....#", ".....#", ".....#"}},
        {"line through the clip", {1, 0, 4, 4},
         [](DeviceContext& dc, const Surface&) { DrawLine(dc, -3, 1, 9, 1, kInk); },
         {"......", ".###.."}},
        {"line of no length", all,
         [](DeviceContext& dc, const Surface&) { DrawLine(dc, 2, 2, 2, 2, kInk); }, {}},
        {"pixels on and beyond each edge", all,
         [](DeviceContext& dc, const Surface&) {
             // Of these six points only (0,0) and (5,3) lie on the surface; the other four sit one
             // step past each edge.
             for (const auto& [x, y] : {std::pair{-1, 0}, {kWidth, 0}, {0, -1}, {0, kHeight},
                                        {0, 0}, {kWidth - 1, kHeight - 1}})
                 SetPixel(dc, x, y, kInk);
         },
         {"#.....", "......", "......", ".....#"}},
        {"copy inside", all,
         [](DeviceContext& dc, const Surface& s) { CopyRect(dc, 1, 1, s, {0, 0, 3, 3}); },
         {"......", ".abc..", ".def..", ".ghi.."}},
        {"copy from partly outside the source", all,
         [](DeviceContext& dc, const Surface& s) { CopyRect(dc, 0, 0, s, {-1, -1, 2, 2}); },
         {"......", ".ab...", ".de..."}},
        {"copy over the left and top edges", all,
         [](DeviceContext& dc, const Surface& s) { CopyRect(dc, -1, -2, s, {0, 0, 3, 3}); },
         {"hi...."}},
        {"copy over the right and bottom edges", all,
         [](DeviceContext& dc, const Surface& s) { CopyRect(dc, 4, 2, s, {0, 0, 3, 3}); },
         {"......", "......", "....ab", "....de"}},
        {"copy through the clip", {2, 1, 4, 3},
         [](DeviceContext& dc, const Surface& s) { CopyRect(dc, 1, 0, s, {0, 0, 3, 3}); },
         {"......", "..ef..", "..hi.."}},
        {"copy from outside the source to outside the surface", all,
         [](DeviceContext& dc, const Surface& s) { CopyRect(dc, -1, -1, s, {1, 1, 5, 5}); },
         {"i....."}},
        {"copy of a source wholly outside", all,
         [](DeviceContext& dc, const Surface& s) { CopyRect(dc, 0, 0, s, {5, 5, 8, 8}); }, {}},
    };
    const Surface source = LetterSource();
    // Each case gets a new surface and context, so no case sees another's pixels.
    for (const RasterCase& c : cases) {
        Surface surface(kWidth, kHeight);
        DeviceContext dc(&surface);
        dc.clip = c.clip;
        c.draw(dc, source);
        // The case name labels any mismatch.
        EXPECT_EQ(Render(surface), RasterRows(c.expected)) << c.name;
    }
}

TEST(Raster, ContextWithoutSurfaceDrawsNothing) {
    // The clip covers the whole picture, so only the missing surface can
    // stop the calls; a write through it would land at a null address.
    DeviceContext dc;
    dc.clip = {0, 0, kWidth, kHeight};
    const Surface source = LetterSource();
    // A 3x3 indexed source of all ones checks the indexed overload of CopyRect against a missing
    // surface as well.
    const IndexedSurface indexed{3, 3, std::vector<std::uint8_t>(9, 1), {}};
    SetPixel(dc, 0, 0, kInk);
    FillRect(dc, {0, 0, 5, 5}, kInk);
    DrawRect(dc, {0, 0, 5, 5}, kInk);
    DrawLine(dc, 0, 0, 5, 5, kInk);
    CopyRect(dc, 0, 0, source, {0, 0, 3, 3});
    CopyRect(dc, 0, 0, indexed, {0, 0, 3, 3});
    // The same context with a surface attached draws within that clip.
    Surface surface(kWidth, kHeight);
    // Attaching a surface afterwards is enough to draw; the clip set earlier still applies.
    dc.surface = &surface;
    // {-1, -1, 2, 1} is clipped to columns 0-1 of row 0, giving "##....".
    FillRect(dc, {-1, -1, 2, 1}, kInk);
    EXPECT_EQ(Render(surface), RasterRows({"##...."}));
}

}  // namespace
}  // namespace vane::gfx
