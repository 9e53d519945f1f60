// Text the drill screen draws outside the plain view lines: boxed texts,
// centred view lines, the phonetic line and the end-of-list text.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/app_context.h"
#include "ui/text_layout_view.h"
#include "ui/text_painter.h"

namespace vane {

struct DrillGeometry;

void DrawTextIn(AppContext& ctx, const gfx::Rect& box, std::u16string_view text, unsigned format,
                bool bitmapRuns = false);
// A view line centred across the word view in the normal (0) or large (1)
// font, as the view's taps find its words.
void DrawCentredLine(AppContext& ctx, const DrillGeometry& g, const LinePosition& position, int y,
                     int font, gfx::Colour colour, const WordSpans* spans);
// How wide a line centred across the word view may be: as wide as ends it
// at the view's right edge, left of the scroll marks.
int CentredLineWidth(const DrillGeometry& g);
// The lines a phonetic takes in the word view, each centred and at most
// CentredLineWidth wide.
std::vector<PhoneticLine> DrillPhoneticLines(AppContext& ctx, const DrillGeometry& g,
                                             std::span<const std::uint8_t> phonetic);
// Line index of the phonetic, centred; nothing for an index past its lines.
void DrawPhoneticLine(AppContext& ctx, gfx::DeviceContext& dc, const DrillGeometry& g,
                      std::span<const std::uint8_t> phonetic, std::size_t index, int y);
// Red, in the large font, centred, on at most two lines.
void DrawEndText(AppContext& ctx, const DrillGeometry& g, std::u16string_view text);
// The longest start of text that fits into width in the current font.
std::size_t FittingChars(AppContext& ctx, std::u16string_view text, int width);

}  // namespace vane
