// The text screen's settings and the view they give: defaults and ranges
// of the settings bytes, colours, and where the text view lies in each
// profile and display mode.
#include <algorithm>
#include <array>
#include <utility>

#include "course/text/text_chapter.h"
#include "keypad/full_screen.h"
#include "profiles/text_sheet.h"
#include "screens/text/text_screen.h"
#include "screens/text/text_screen_state.h"
#include "ui/fonts.h"
#include "ui/scroll_bar.h"
#include "ui/text_layout_view.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

namespace ts = text_setting;

// Highest colour index accepted; a larger byte falls back to that setting's default.
constexpr std::uint8_t kLastColour = 6;
// Line spacing runs 0..5; a larger byte becomes 0.
constexpr std::uint8_t kLastSpacing = 5;
constexpr std::uint8_t kWhite = 0;
constexpr std::uint8_t kBlack = 1;
// The content mode sits in the low four bits; any value above kBothTexts is clamped to it.
constexpr std::uint8_t kContentBits = 0x0F;
constexpr std::uint8_t kBothTexts = 2;
// Left margin of the view in every display mode, also taken off the screen width outside the
// normal mode.
constexpr int kViewLeft = 3;

// The defaults of a record that is not initialised; line spacing stays.
constexpr std::array<std::pair<std::size_t, std::uint8_t>, 8> kDefaults = {{
    {ts::kBackground, 6},    // light yellow
    {ts::kChineseColour, 4},  // red
    {ts::kReadingLine, 5},    // green
    {ts::kUnknown, 10},
    {ts::kLayoutFlags, kBothTexts},
    {ts::kForeignColour, kBlack},
    {ts::kLargeFont, 1},
    {ts::kDisplayMode, display_mode::kNormal},
}};

// Indices not in kDefaults, such as the line spacing, give 0.
std::uint8_t DefaultOf(std::size_t index) {
    for (const auto& [at, value] : kDefaults)
        if (at == index) return value;
    return 0;
}

// The text view of display mode 0, and the scroll bar beside it in the
// normal and the full-screen display.
struct ViewGeometry {
    std::int16_t top;
    std::int16_t height;
    std::int16_t widthBasis;  // less the room for the scroll bar or the edge
    std::int16_t barY;
    std::int16_t barHeight;
    std::int16_t fullBarY;
    std::int16_t fullBarHeight;
};

// By ProfileId: VGA, QVGA Pocket PC, QVGA Smartphone, landscape, 176x220.
constexpr std::array<ViewGeometry, 5> kViews = {{
    {49, 487, 477, 47, 489, 0, 536},
    {32, 236, 237, 30, 238, 0, 268},
    {32, 234, 237, 0, 0, 0, 0},
    {2, 184, 317, 0, 0, 0, 0},
    {26, 154, 173, 0, 0, 0, 0},
}};

// The text area cleared under the title bar, by ProfileId.
constexpr std::array<gfx::Rect, 5> kTextAreas = {{
    {0, 47, 480, 536},
    {0, 30, 240, 268},
    {0, 30, 240, 266},
    {0, 0, 320, 186},
    {0, 24, 176, 180},
}};

// The profile id indexes kViews and kTextAreas, five entries each.
std::size_t ProfileIndex(const AppContext& ctx) { return static_cast<std::size_t>(ctx.profile->id); }

// Width kept free at the right edge: 22 on Pocket PC, 12 otherwise.
int EdgeRoom(const AppContext& ctx) {
    return ctx.profile->edition == Edition::PocketPc ? 22 : 12;
}

void ClampColour(ModeSettingsBytes& s, std::size_t index) {
    if (s[index] > kLastColour) s[index] = DefaultOf(index);
}

// Text in the background's colour: black on white, white on anything else.
void AvoidBackground(ModeSettingsBytes& s, std::size_t index) {
    // Background 0 with text 0 turns the text to 1; background 6 with text 6 turns it to 0.
    if (s[index] == s[ts::kBackground]) s[index] = s[ts::kBackground] == kWhite ? kBlack : kWhite;
}

// Normal mode uses the table: the VGA row on Pocket PC gives top 49, height 487 and width 477 − 22
// = 455. Other modes take the whole screen and centre the lines. With a height of 320, line height
// 14 leaves 12, so top is 6. Line height 16 leaves 0, so top is 1.
void PlaceView(AppContext& ctx, TextLayout& layout, int mode, int lineHeight) {
    const ViewGeometry& g = kViews[ProfileIndex(ctx)];
    int top = g.top;
    int height = g.height;
    int width = g.widthBasis - EdgeRoom(ctx);
    if (mode != display_mode::kNormal) {
        int screenWidth = ctx.profile->screenWidth;
        int screenHeight = ctx.profile->screenHeight;
        // The turned modes lay text along the swapped axes.
        if (mode >= display_mode::kClockwise) std::swap(screenWidth, screenHeight);
        width = screenWidth - kViewLeft - EdgeRoom(ctx);
        height = screenHeight;
        const int rest = screenHeight % lineHeight;
        top = rest > 4 ? rest / 2 : 1;
    }
    if (ctx.profile->hasScrollBar) {
        const bool normal = mode == display_mode::kNormal;
        // Every mode but normal uses the full-screen bar values, the turned modes included.
        PlaceScrollBar(ctx, normal ? g.barY : g.fullBarY, normal ? g.barHeight : g.fullBarHeight);
    }
    layout.left = kViewLeft;
    layout.top = static_cast<std::int16_t>(top);
    layout.width = static_cast<std::int16_t>(width);
    layout.height = static_cast<std::int16_t>(height);
    layout.linesPerPage = static_cast<std::uint16_t>(height / lineHeight);
}

}  // namespace

// The defaults are written only into an uninitialised record; the range checks below run every
// time.
void CheckTextSettings(AppContext& ctx) {
    ModeSettingsBytes& s = ctx.modeSettings;
    if (s[ts::kInitialised] == 0)
        for (const auto& [index, value] : kDefaults) s[index] = value;
    if (s[ts::kLargeFont] > 1) s[ts::kLargeFont] = 1;
    if (s[ts::kDisplayMode] > display_mode::kAnticlockwise ||
        (s[ts::kDisplayMode] >= display_mode::kClockwise && !ctx.profile->hasRotation))
        s[ts::kDisplayMode] = display_mode::kNormal;
    if (s[ts::kLineSpacing] > kLastSpacing) s[ts::kLineSpacing] = 0;
    // Colours are clamped before AvoidBackground, so it compares valid indices.
    for (const std::size_t colour :
         {ts::kForeignColour, ts::kBackground, ts::kReadingLine, ts::kChineseColour})
        ClampColour(s, colour);
    AvoidBackground(s, ts::kForeignColour);
    AvoidBackground(s, ts::kChineseColour);
}

std::uint8_t StoredLayoutFlags(const AppContext& ctx) {
    const std::uint8_t stored = ctx.modeSettings[ts::kLayoutFlags];
    std::uint8_t content = stored & kContentBits;
    if (content > kBothTexts) content = kBothTexts;
    // Only the clamped content bits and the line-cursor bit survive; all other stored bits are
    // dropped.
    return static_cast<std::uint8_t>(content | (stored & layout_flags::kLineCursor));
}

void ApplyDisplaySettings(AppContext& ctx, bool retypeset) {
    // Checks first, so every colourTable index below is at most kLastColour.
    CheckTextSettings(ctx);
    const ModeSettingsBytes& s = ctx.modeSettings;
    TextScreenState& state = TextState(ctx);
    ctx.backgroundBrush = ctx.colourTable[s[ts::kBackground]];
    state.readingLinePen = ctx.colourTable[s[ts::kReadingLine]];
    state.lineColours = {ctx.colourTable[s[ts::kForeignColour]],
                         ctx.colourTable[s[ts::kChineseColour]]};
    state.displayMode = s[ts::kDisplayMode];
    LayoutTextView(ctx, retypeset);
}

void LayoutTextView(AppContext& ctx, bool retypeset) {
    TextLayout& layout = ctx.mainLayout;
    // First line and cursor line are captured before PlaceView and the relayout change the layout.
    // The sum is taken in 64 bits so it cannot wrap.
    const std::uint32_t first = layout.firstVisibleLine;
    const std::int64_t cursorLine = std::int64_t{first} + layout.cursorRow;
    const std::uint8_t mode = ctx.modeSettings[ts::kDisplayMode];
    ctx.displayMode = mode;
    if (mode == display_mode::kNormal)
        LeaveFullScreen(ctx);
    else
        EnterFullScreen(ctx);
    const FontMetrics& font = ctx.fontMetrics[LargeFont(ctx) ? 1 : 0];
    // Any earlier turned font goes first, and a new one is made only in the turned modes and only
    // with a screen object.
    DeleteRotatedFont(ctx);
    if (mode >= display_mode::kClockwise && ctx.textScreen)
        ctx.textScreen->rotatedFont =
            CreateRotatedFont(ctx, font.cjkLineHeight, mode == display_mode::kClockwise);
    TextPainter& painter = ctx.textPainter;
    painter.transformMode = static_cast<std::uint8_t>(
        SelectDisplayTransform(painter, mode == display_mode::kNormal ? 0 : mode - 1));
    painter.lineFeed = LongTextShown(ctx);

    const int spacing = ctx.modeSettings[ts::kLineSpacing];
    // At least 1, since PlaceView divides by it and takes the height modulo it.
    const int lineHeight = std::max(1, font.cjkLineHeight + spacing);
    layout.lineHeight = static_cast<std::uint8_t>(lineHeight);
    layout.lineSpacing = static_cast<std::uint8_t>(spacing);
    layout.cjkWidth = font.cjkWidth;
    layout.latinWidth = font.latinWidth;
    PlaceView(ctx, layout, mode, lineHeight);

    TextCourse* course = LoadedCourse(ctx);
    // Nothing to move without laid-out lines or a course; otherwise the marked word's line
    // positions no longer hold.
    if (layout.lineCount == 0 || !course) return;
    ClearMarkedWord(TextState(ctx));
    if (retypeset) {
        TextDrawing drawing = BeginTextScreenDrawing(ctx);
        RetypesetChapter(*course, layout, &painter);
    } else {
        // Without retypesetting, the view returns to the same first line and cursor line.
        ScrollTo(layout, first, cursorLine);
    }
}

void DeleteRotatedFont(AppContext& ctx) {
    if (!ctx.textScreen || !ctx.textScreen->rotatedFont) return;
    if (ctx.textPainter.drawFont == ctx.textScreen->rotatedFont.get())
        ctx.textPainter.drawFont = nullptr;
    ctx.textScreen->rotatedFont.reset();
}

void SelectTextViewFont(AppContext& ctx) {
    SelectFont(ctx, LargeFont(ctx) ? 1 : 0);
    // SelectFont picks the upright font; in the turned modes the draw font is then replaced by the
    // turned one.
    if (ctx.textScreen && ctx.textScreen->rotatedFont)
        ctx.textPainter.drawFont = ctx.textScreen->rotatedFont.get();
}

gfx::Rect TextAreaRect(const AppContext& ctx) {
    // Every mode but normal clears the whole screen in the profile's own width and height,
    // unswapped.
    if (ctx.displayMode != display_mode::kNormal)
        return {0, 0, ctx.profile->screenWidth, ctx.profile->screenHeight};
    return kTextAreas[ProfileIndex(ctx)];
}

TitleBarGeometry TitleBarOf(const AppContext& ctx) {
    const TextSheet& sheet = TextSheetOf(ctx.profile->id);
    // The sentence screen takes the sentences piece of the sheet; every other mode takes the
    // reading piece.
    const SpriteRect& piece = ctx.screenMode == kSentenceScreen ? sheet.sentences : sheet.reading;
    const auto narrow = [](int value) { return static_cast<std::int16_t>(value); };
    return {narrow(piece.width), narrow(piece.height), narrow(piece.x)};
}

}  // namespace vane
