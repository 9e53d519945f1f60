/*
 * Implements the shared drawing helpers over the AppContext. Move-only guards swap the text
 * painter's measuring font for a measurement or layout pass and put it back. Other helpers select
 * fonts and colours, tile images, draw button sprites and the clock text, and paint the title bar
 * with its scrolling marquee. The routines that draw return at once when the painter has no
 * drawing device context. The title is re-measured only when the marquee asks for it, and while a
 * marquee runs, it draws the title instead of the static text.
 */
#include "ui/draw.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "core/app_context.h"
#include "core/main_window.h"
#include "profiles/skin_geometry.h"
#include "ui/marquee.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

namespace fmt = gfx::text_format;

constexpr gfx::Colour kRed = 0x0000FF;  // colours are 0x00BBGGRR
constexpr unsigned kCentred = fmt::kNoClip | fmt::kCenter;
constexpr unsigned kTitleFormat = fmt::kNoClip | fmt::kSingleLine | fmt::kVCenter;

// The title strip's first columns begin the bar; the whole strip repeats
// after the left piece.
constexpr int kStripEdge = 5;

// Any non-zero size selects the large font.
gfx::SystemFont* AppFont(AppContext& ctx, int size) {
    return (size ? ctx.largeFont : ctx.normalFont).font.get();
}

std::uint8_t BitmapPixelSize(int size) { return size ? 16 : 12; }

// The open courseware's title; none while no courseware is open.
std::u16string_view CourseTitle(const AppContext& ctx) {
    return IsCourseFileOpen(ctx.courseFile.get()) ? ctx.courseFile->Title() : std::u16string_view{};
}

// Starts the title marquee for a text wider than its box; the marquee keeps
// its own copy of the text.
void StartTitleMarquee(AppContext& ctx, std::u16string_view text, int leftWidth, int height,
                       int boxWidth) {
    // The box is one normal-font CJK line plus 2 pixels, centred vertically: with height 24 and a
    // 14-pixel line, boxHeight is 16 and y is 4. Text beyond the marquee's buffer is cut off
    // before the copy.
    MarqueeState& m = ctx.marquee;
    m.boxWidth = static_cast<std::uint16_t>(boxWidth);
    m.boxHeight = static_cast<std::uint8_t>(ctx.fontMetrics[0].cjkLineHeight + 2);
    m.y = static_cast<std::int16_t>((height - m.boxHeight) / 2);
    m.leftEdge = static_cast<std::int16_t>(leftWidth + kStripEdge);
    m.x = m.leftEdge;
    text = text.substr(0, m.text.size());
    std::copy(text.begin(), text.end(), m.text.begin());
    m.textLength = static_cast<std::uint8_t>(text.size());
    m.state = kMarqueeFirstPause;
    SetUpMarqueeClip(m, true);
    SetMarqueeTimer(ctx, kMarqueePauseMs);
}

}  // namespace

void SetTextColour(AppContext& ctx, gfx::Colour colour) {
    ctx.textPainter.ops.textColour = colour;
    // The painter's copy is always updated; the device context's copy is updated only when one is
    // attached.
    if (ctx.textPainter.drawDc) ctx.textPainter.drawDc->textColour = colour;
}

TextMeasure::TextMeasure(TextMeasure&& other) noexcept
    : ctx_(std::exchange(other.ctx_, nullptr)) {}

TextMeasure& TextMeasure::operator=(TextMeasure&& other) noexcept {
    if (this != &other) {
        // The measurement this guard still holds is ended first, restoring its saved font, before
        // it takes over the other's.
        EndTextMeasure(*this);
        ctx_ = std::exchange(other.ctx_, nullptr);
    }
    return *this;
}

TextMeasure::~TextMeasure() { EndTextMeasure(*this); }

TextMeasure BeginTextMeasure(AppContext& ctx, gfx::SystemFont* font) {
    // A second measurement is refused rather than nested, because the single saved-font slot would
    // be overwritten.
    if (ctx.textMeasureOpen) return TextMeasure{};
    ctx.textMeasureOpen = true;
    ctx.measureSavedFont = std::exchange(ctx.textPainter.measureFont, font);
    return TextMeasure{ctx};
}

void EndTextMeasure(TextMeasure& measure) {
    // Clearing ctx_ first makes a second end, or the destructor after an explicit end, do nothing.
    AppContext* ctx = std::exchange(measure.ctx_, nullptr);
    if (!ctx) return;
    ctx->textPainter.measureFont = std::exchange(ctx->measureSavedFont, nullptr);
    ctx->textMeasureOpen = false;
}

TextDrawing::~TextDrawing() { EndTextDrawing(*this); }

TextDrawing BeginTextDrawing(AppContext& ctx, int size) {
    TextDrawing drawing;
    drawing.measure = BeginTextMeasure(ctx, AppFont(ctx, size));
    // When the measurement was refused, the painter's font state is left untouched and an inactive
    // drawing is returned.
    if (!drawing) return drawing;
    TextPainter& painter = ctx.textPainter;
    ctx.fontIndex = static_cast<std::uint8_t>(size);
    painter.fontMode = 0;
    painter.lineFeed = false;
    SetFontPixelSize(painter, BitmapPixelSize(size));
    return drawing;
}

void EndTextDrawing(TextDrawing& drawing) {
    if (!drawing) return;
    // The painter is fetched before EndTextMeasure clears ctx_.
    TextPainter& painter = drawing.measure.ctx_->textPainter;
    EndTextMeasure(drawing.measure);
    painter.fontMode = 0;
    painter.lineFeed = false;
}

void SelectFont(AppContext& ctx, int size) {
    TextPainter& painter = ctx.textPainter;
    ctx.fontIndex = static_cast<std::uint8_t>(size);
    painter.drawFont = AppFont(ctx, size);
    SetFontPixelSize(painter, BitmapPixelSize(size));
    // Measurement follows drawing: both the font and the device context become the drawing ones.
    painter.measureFont = painter.drawFont;
    painter.measureDc = painter.drawDc;
}

void TileImage(gfx::DeviceContext& dc, const ImageHandle& image, int x, int y, int width,
               int srcX, int srcY, int tileWidth, int height) {
    // A zero or negative tile width would never advance the loop. Example: width 50 with tile 16
    // draws 16, 16 and 16, then a last 2-pixel piece.
    if (tileWidth <= 0) return;
    for (int done = 0; done < width; done += tileWidth)
        DrawImage(dc, x + done, y, std::min(tileWidth, width - done), height, image, srcX, srcY);
}

void DrawButtonImage(AppContext& ctx, int x, int y, int w, int h, int srcX, int srcY,
                     std::uint8_t buttonId) {
    gfx::DeviceContext* dc = ctx.textPainter.drawDc;
    if (!dc) return;
    // The pressed look applies only on profiles with a stylus; on other profiles a pressed button
    // draws normally.
    if (buttonId == ctx.pressedButton && ctx.profile->hasStylus)
        DrawImage(*dc, x + 1, y + 1, w - 1, h - 1, ctx.screenImage, srcX, srcY);
    else
        DrawImage(*dc, x, y, w, h, ctx.screenImage, srcX, srcY);
}

std::u16string ClockText(std::uint32_t seconds) {
    // Example: 3725 seconds gives hours 1, minutes 2 and seconds 5, and the text 01:02:05; 125
    // seconds gives 02:05.
    const std::uint32_t hours = seconds / 3600;
    const std::uint32_t minutes = seconds % 3600 / 60;
    seconds %= 60;
    std::array<char, 32> buffer{};  // the largest value gives "1193046:28:15"
    int n = 0;
    if (hours != 0)
        n = std::snprintf(buffer.data(), buffer.size(), "%02u:%02u:%02u", hours, minutes, seconds);
    else
        n = std::snprintf(buffer.data(), buffer.size(), "%02u:%02u", minutes, seconds);
    // A negative snprintf result counts as empty, and a truncated one is cut to what the buffer
    // holds.
    const auto length = std::min<std::size_t>(std::max(n, 0), buffer.size() - 1);
    // Each char is widened to one UTF-16 unit.
    return std::u16string(buffer.begin(), buffer.begin() + length);
}

void DrawClockText(AppContext& ctx, int x, int y, int w, int h, std::uint32_t seconds) {
    gfx::DeviceContext* dc = ctx.textPainter.drawDc;
    if (!dc) return;
    gfx::FillRect(*dc, {x, y, x + w, y + h}, ctx.whiteBrush);
    SetTextColour(ctx, kRed);
    // Font 0 stays selected in the painter after this call.
    SelectFont(ctx, 0);
    // The text is centred on the Latin glyph height: a box height of 20 with 12-pixel digits puts
    // it 4 pixels below y.
    const int top = y + (h - ctx.fontMetrics[0].latinHeight) / 2;
    PlainTextOut(*dc, ClockText(seconds), x, top, w, h, kCentred, ctx.textPainter);
}

void DrawTitleBar(AppContext& ctx, const ImageHandle& image, int leftWidth, int height, int srcX,
                  std::optional<std::u16string_view> text) {
    gfx::DeviceContext* dc = ctx.textPainter.drawDc;
    if (!dc) return;
    const int screenWidth = ctx.profile->screenWidth;
    const int tileFrom = leftWidth + kStripEdge;
    // When only the title is redrawn, the edge and the left piece are left as already painted.
    if (ctx.repaintFlags != repaint::kTitleOnly) {
        DrawImage(*dc, 0, 0, kStripEdge, height, ctx.sharedImageB, 0, 0);
        DrawImage(*dc, kStripEdge, 0, leftWidth, height, image, srcX, 0);
    }
    TileImage(*dc, ctx.sharedImageB, tileFrom, 0, screenWidth - tileFrom, 0, 0, kTitleStripWidth, height);

    SelectFont(ctx, 0);
    const std::u16string_view title = text ? *text : CourseTitle(ctx);
    SetTextColour(ctx, ctx.skinColours[0]);
    // Only a request to measure again restarts the marquee; otherwise a running marquee keeps its
    // position.
    if (ctx.marquee.state & kMarqueeMeasureAgain) {
        StopMarquee(ctx, 0);
        const int width = TextWidth(title, ctx.textPainter, nullptr);
        ctx.marquee.textWidth = static_cast<std::uint16_t>(std::min(width, 0xFFFF));
        // The box runs from the strip start to 6 pixels short of the screen edge; screen width 240
        // and leftWidth 30, for example, give tileFrom 35 and a box of 199.
        const int boxWidth = std::max(0, screenWidth - 6 - tileFrom);
        if (width > boxWidth) StartTitleMarquee(ctx, title, leftWidth, height, boxWidth);
    }
    // While a marquee runs, it draws the title itself, and the static text is skipped.
    if (ctx.marquee.state != 0) {
        DrawMarqueeText(ctx, *dc, ctx.marquee);
        return;
    }
    const int left = leftWidth + 7;
    PlainTextOut(*dc, title, left, 0, screenWidth - 2 - left, height, kTitleFormat,
                 ctx.textPainter);
}

int FindSectionIndex(std::span<const std::uint32_t> table, std::uint32_t value) {
    // The downward scan stops at index 1, so table[0] is never compared. Example: with table {0,
    // 100, 250}, the value 180 fails 250, meets 100 and gives 1, while 50 gives 0.
    for (std::size_t i = table.size(); i-- > 1;)
        if (value >= table[i]) return static_cast<int>(i);
    return 0;
}

}  // namespace vane
