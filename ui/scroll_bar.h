// The Pocket PC edition's scroll bar beside the text views.
#pragma once

#include <cstdint>

namespace vane {

struct AppContext;

// Scroll-bar actions as the host reports them.
namespace scroll_code {
constexpr std::uint32_t kLineUp = 0;
constexpr std::uint32_t kLineDown = 1;
constexpr std::uint32_t kPageUp = 2;
constexpr std::uint32_t kPageDown = 3;
constexpr std::uint32_t kThumbPosition = 4;
constexpr std::uint32_t kThumbTrack = 5;
constexpr std::uint32_t kTop = 6;
constexpr std::uint32_t kBottom = 7;
}  // namespace scroll_code

// A target line (0 or more), -1 the bottom, -2 line up, -3 line down,
// -4 page up, -5 page down, -6 nothing to do.
int TranslateScrollCode(std::uint32_t code, std::int64_t position);
// Moves the scroll bar's thumb alone; the range stays.
void SetScrollBarPosition(AppContext& ctx, int firstVisibleLine);
// Moves the scroll bar beside a text view from y down height pixels, at the
// profile's x and width.
void PlaceScrollBar(AppContext& ctx, int y, int height);
// Brings the scroll bar in step with a text view: the range maximum (the
// lines past the first page; never below 0) and the position. Writes only
// what changed; the range minimum stays the control's.
void UpdateScrollBar(AppContext& ctx, int maximum, int position);

}  // namespace vane
