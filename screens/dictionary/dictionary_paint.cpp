#include "screens/dictionary/dictionary_paint.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "download/download_centre.h"
#include "screens/dictionary/dictionary_records.h"
#include "screens/dictionary/dictionary_state.h"
#include "screens/dictionary/entry_view.h"
#include "screens/dictionary/word_lookup.h"
#include "ui/draw.h"
#include "ui/image.h"
#include "ui/marquee.h"
#include "ui/resource_pack.h"
#include "ui/text_painter.h"
#include "ui/text_view_draw.h"

namespace vane {
namespace {

constexpr int kDictionarySheet = 4;

struct Sprite {
    int x, y, w, h, srcX, srcY;
};
struct Cap {
    int width, srcX;
};

// Where the screen's parts lie in one profile.
struct DictionaryGeometry {
    int titleLeftWidth;  // 0: no title bar (the window caption shows it)
    int titleHeight;
    gfx::Rect band;
    Sprite wordIcon;
    Sprite speaker;
    gfx::Rect content;
    int firstRowY;
    Sprite marker;  // x, y unused
    int bookIndent;
    int headwordMarkerX;
    int labelMaxHeight;
    int labelRoom;
    Cap leftCap, middle, rightCap;
};

// In the order of ProfileId: VGA, QVGA Pocket PC, QVGA Smartphone, landscape, 176x220.
constexpr std::array<DictionaryGeometry, 5> kGeometry = {{
    {142, 47, {0, 47, 480, 87}, {20, 51, 29, 32, 249, 0}, {440, 52, 32, 30, 298, 0}, {0, 87, 480, 536}, 89,
     {0, 0, 15, 15, 281, 0}, 15, 3, 36, 51, {7, 150}, {60, 157}, {31, 217}},
    {63, 30, {0, 30, 240, 52}, {4, 33, 17, 16, 73, 0}, {220, 34, 13, 13, 68, 17}, {0, 52, 240, 268}, 54,
     {0, 0, 7, 7, 87, 23}, 7, 3, 30, 45, {6, 98}, {30, 104}, {26, 134}},
    {63, 30, {0, 30, 240, 52}, {4, 33, 17, 16, 73, 0}, {220, 34, 13, 13, 68, 17}, {0, 52, 240, 266}, 54,
     {0, 0, 7, 7, 87, 23}, 7, 3, 30, 45, {6, 98}, {30, 104}, {26, 134}},
    {0, 0, {0, 0, 320, 21}, {5, 2, 17, 16, 129, 0}, {293, 4, 13, 13, 160, 0}, {0, 21, 320, 186}, 23,
     {0, 0, 9, 9, 148, 0}, 9, 2, 24, 48, {6, 59}, {30, 65}, {29, 95}},
    {53, 24, {0, 24, 176, 44}, {4, 26, 17, 16, 73, 0}, {148, 27, 13, 13, 68, 17}, {0, 44, 176, 180}, 46,
     {0, 0, 7, 7, 87, 23}, 7, 3, 30, 45, {6, 98}, {30, 104}, {26, 134}},
}};

constexpr gfx::Colour kBlack = 0x000000;
constexpr gfx::Colour kBlueText = 0xFF0000;     // COLORREF: blue
constexpr gfx::Colour kRedText = 0x0000FF;      // COLORREF: red
constexpr gfx::Colour kMagentaText = 0xFF00FF;
constexpr gfx::Colour kSelectedCellText = 0xFFFFFF;
constexpr unsigned kOneLine = 0x100;
constexpr unsigned kCentredOneLine = 0x125;  // centred, vertically centred, one line, no clipping
constexpr unsigned kVCentredOneLine = 0x124;
constexpr std::size_t kRowBoxLines = 5;
constexpr char16_t kBookTitle[] = u"生词本";
constexpr std::array<const char16_t*, 4> kLabels = {u"说明：", u"例句：", u"同义词：", u"反义词："};

struct Painter {
    AppContext& ctx;
    gfx::DeviceContext& dc;
    DictionaryState& state;
    const DictionaryGeometry& g;
    int lineHeight;

    TextPainter& text() { return ctx.textPainter; }
    gfx::Colour brush() const { return ctx.skinColours[3]; }
    gfx::Colour pen() const { return ctx.skinColours[4]; }
    void Sprite(const struct Sprite& s) { DrawImage(dc, s.x, s.y, s.w, s.h, state.sheet, s.srcX, s.srcY); }
    int Width(std::u16string_view t) { return TextWidth(t, text(), nullptr); }
};

void DrawHeaderBand(Painter& p) {
    const AppContext& ctx = p.ctx;
    const Sprite& speaker = p.g.speaker;
    if (ctx.repaintFlags == repaint::kAll) {
        gfx::FillRect(p.dc, p.g.band, p.brush());
        p.Sprite(p.g.wordIcon);
    }
    if (ctx.repaintFlags == repaint::kAll || (ctx.repaintFlags & repaint::kDictionarySpeaker) != 0) {
        if (ctx.pronunciationRange.end != 0 && ctx.voiceLibraryAudio)
            p.Sprite(speaker);
        else
            gfx::FillRect(p.dc, {speaker.x, speaker.y, speaker.x + speaker.w, speaker.y + speaker.h}, p.brush());
    }
}

// A label: a tab of image pieces as wide as its text, underlined to the
// view's right edge, with the text centred in it.
void DrawSectionLabel(Painter& p, int x, int y, std::u16string_view label, gfx::Colour colour) {
    const DictionaryGeometry& g = p.g;
    const int h = std::min(p.lineHeight, g.labelMaxHeight);
    const int viewRight = DictionaryViewWidth(p.ctx);
    const int w = std::min(p.Width(label), viewRight - x - g.labelRoom) + 10;
    TileImage(p.dc, p.state.sheet, x + g.leftCap.width, y, w, g.middle.srcX, 0, g.middle.width, h);
    DrawImage(p.dc, x + g.leftCap.width + w, y, g.rightCap.width, h, p.state.sheet, g.rightCap.srcX, 0);
    DrawImage(p.dc, x, y, g.leftCap.width, h, p.state.sheet, g.leftCap.srcX, 0);
    gfx::DrawLine(p.dc, x, y + h - 1, viewRight - 3, y + h - 1, p.pen());
    SetTextColour(p.ctx, colour);
    DrawTextRuns(p.text(), x, y, g.leftCap.width + w, h, label, kCentredOneLine, true);
}

std::u16string_view SlotTitle(const DictionaryState& state, std::size_t slot) {
    const DictionarySlot& s = state.slots[slot];
    return s.IsOpen() ? s.dictionary.courseFile->Title() : std::u16string_view();
}

void SelectSlotFont(Painter& p, std::size_t slot) {
    const DictionarySlot& s = p.state.slots[slot];
    SelectFontFace(p.ctx, s.IsOpen() ? s.dictionary.courseFile->FontId() : 0);
}

void DrawCells(Painter& p, const EntryLine& line, int y) {
    EntryLayout& layout = p.state.entry;
    const CellBlock& block = layout.slots[line.slot].blocks[line.section == entry_section::kAntonyms ? 1 : 0];
    const CellRow& row = layout.rows[line.cellRow];
    const int x0 = EntryTextX(p.ctx);
    for (std::size_t j = 0; j < row.cells.size(); ++j) {
        const int x = x0 + static_cast<int>(j) * block.cellWidth;
        if (row.selected == j && line.cellRow == layout.selectedRow) {
            const int w = std::min(p.Width(row.cells[j]) + 2, block.cellWidth);
            gfx::FillRect(p.dc, {x - 1, y, x - 1 + w, y + p.lineHeight}, p.ctx.blueBrush);
            SetTextColour(p.ctx, kSelectedCellText);
        } else {
            SetTextColour(p.ctx, kBlack);
        }
        DrawTextRuns(p.text(), x, y, block.cellWidth, p.lineHeight, row.cells[j], kOneLine, true);
    }
}

// A one-line headword over its double row: in the large font when it fits.
void DrawSingleHeadword(Painter& p, const EntryLine& line, int y) {
    const int x = EntryTextX(p.ctx);
    const int width = EntryTextWidth(p.ctx);
    const int rowHeight = 2 * p.lineHeight;
    DrawImage(p.dc, p.g.headwordMarkerX, y + (rowHeight - p.g.marker.h) / 2, p.g.marker.w, p.g.marker.h,
              p.state.sheet, p.g.marker.srcX, p.g.marker.srcY);
    const DictionarySlot& slot = p.state.slots[line.slot];
    const bool wordList = slot.Contributes() && slot.match.entry->wordList;
    const FontMetrics& large = p.ctx.fontMetrics[1];
    const int charWidth = wordList ? large.cjkWidth : large.latinWidth;
    const bool fits = charWidth > 0 && width / charWidth >= static_cast<int>(line.text.size());
    if (fits) SelectFont(p.ctx, 1);
    SetTextColour(p.ctx, kBlueText);
    DrawTextRuns(p.text(), x, y, width, rowHeight, line.text, kVCentredOneLine, true);
    if (fits) {
        SelectFont(p.ctx, 0);
        SelectSlotFont(p, line.slot);
    }
}

void DrawEntryLine(Painter& p, std::uint32_t index, int y) {
    const EntryLayout& layout = p.state.entry;
    const EntryLine& line = layout.lines[index];
    const SlotLayout& slot = layout.slots[line.slot];
    const int x = EntryTextX(p.ctx);
    const int width = EntryTextWidth(p.ctx);
    const bool sectionStart = slot.sectionLines[line.section] == static_cast<std::int32_t>(index);
    switch (line.kind) {
    case EntryLineKind::Text:
    case EntryLineKind::Translation:
        SetTextColour(p.ctx, line.kind == EntryLineKind::Translation ? kRedText : kBlack);
        DrawTextRuns(p.text(), x, y, width, p.lineHeight, line.text, kOneLine, true);
        return;
    case EntryLineKind::Cells:
        DrawCells(p, line, y);
        return;
    case EntryLineKind::Phonetic: {
        const DictionarySlot& s = p.state.slots[line.slot];
        if (s.Contributes())
            DrawPhonetic(p.text(), p.dc, kMagentaText, x, y, width, p.lineHeight, p.ctx.fontMetrics[0].cjkLineHeight,
                         kOneLine, s.match.entry->phonetic);
        return;
    }
    case EntryLineKind::Headword:
        if (slot.headwordLines == 1) {
            DrawSingleHeadword(p, line, y);
            return;
        }
        if (sectionStart)
            DrawImage(p.dc, p.g.headwordMarkerX, y + (p.lineHeight - p.g.marker.h) / 2, p.g.marker.w, p.g.marker.h,
                      p.state.sheet, p.g.marker.srcX, p.g.marker.srcY);
        SetTextColour(p.ctx, kBlueText);
        DrawTextRuns(p.text(), x, y, width, p.lineHeight, line.text, kOneLine, true);
        return;
    case EntryLineKind::Blank:
        if (!sectionStart) return;
        if (line.section == entry_section::kTitle) {
            DrawSectionLabel(p, 3, y, SlotTitle(p.state, line.slot), p.ctx.skinColours[5]);
        } else if (line.section >= entry_section::kNotes && line.section <= entry_section::kAntonyms) {
            DrawSectionLabel(p, x, y, kLabels[line.section - entry_section::kNotes], p.ctx.skinColours[5]);
        }
        return;
    }
}

void PaintEntryView(Painter& p) {
    EntryLayout& layout = p.state.entry;
    PlaceEntryPage(layout, ListLinesPerPage(p.ctx));
    const std::uint32_t page = static_cast<std::uint32_t>(ListLinesPerPage(p.ctx));
    const std::uint32_t end = std::min(layout.LineCount(), layout.top + page);
    std::optional<std::uint8_t> slotFont;
    for (std::uint32_t line = layout.top; line < end; ++line) {
        const std::uint8_t slot = layout.lines[line].slot;
        if (slotFont != slot) {
            SelectSlotFont(p, slot);
            slotFont = slot;
        }
        DrawEntryLine(p, line, p.g.firstRowY + static_cast<int>(line - layout.top) * p.lineHeight);
    }
}

std::optional<std::u16string> RowWord(DictionaryState& state, std::uint32_t row) {
    if (state.bookShown) return BookWordAt(state.records.book, row);
    DictionarySlot& slot = state.slots[state.currentSlot];
    if (!slot.IsOpen() || !SeekWordNumber(slot.dictionary, state.cursor, row)) return std::nullopt;
    return std::u16string(CursorKey(state.cursor));
}

// The rows of the word list or the book; a cursor word too wide for its
// row shows wrapped in a box that pushes the rows below it down.
void PaintRows(Painter& p) {
    DictionaryState& state = p.state;
    const int page = ListLinesPerPage(p.ctx);
    const int indent = state.bookShown ? p.g.bookIndent : 0;
    const int viewWidth = DictionaryViewWidth(p.ctx);
    const std::uint32_t rows = ListRowCount(state);
    const std::uint32_t keptCursor = state.cursor.wordNumber;
    if (state.slots[state.currentSlot].IsOpen()) SelectSlotFont(p, state.currentSlot);
    state.rowBoxLines = 0;
    int shown = 0;
    for (std::uint32_t row = state.listTop; row < rows && shown < page; ++row) {
        const std::optional<std::u16string> word = RowWord(state, row);
        if (!word) break;
        const int y = p.g.firstRowY + shown * p.lineHeight;
        if (state.bookShown)
            DrawImage(p.dc, 1, y + (p.lineHeight - p.g.marker.h) / 2, p.g.marker.w, p.g.marker.h, state.sheet,
                      p.g.marker.srcX, p.g.marker.srcY);
        if (row != state.listCursor) {
            SetTextColour(p.ctx, kBlack);
            DrawTextRuns(p.text(), indent + 3, y, viewWidth - indent - 3, p.lineHeight, *word, kOneLine, true);
            ++shown;
            continue;
        }
        SetTextColour(p.ctx, kBlueText);
        std::vector<std::u16string> lines = {*word};
        if (p.Width(*word) > viewWidth - indent - 4) {
            lines = WrapLines(*word, viewWidth - indent - 8, true, [&p](std::u16string_view t) { return p.Width(t); });
            if (lines.size() > kRowBoxLines) lines.resize(kRowBoxLines);
            const int boxLines = std::min(static_cast<int>(lines.size()), page - shown);
            const int bottom = y + boxLines * p.lineHeight;
            gfx::FillRect(p.dc, {3, y, viewWidth - 1, bottom}, p.ctx.whiteBrush);
            gfx::DrawRect(p.dc, {3, y, viewWidth - 1, bottom}, p.pen());
            lines.resize(static_cast<std::size_t>(boxLines));
            state.rowBoxLines = boxLines;
        }
        for (const std::u16string& text : lines) {
            DrawTextRuns(p.text(), indent + 4, p.g.firstRowY + shown * p.lineHeight, viewWidth - indent - 8,
                         p.lineHeight, text, kOneLine, true);
            ++shown;
        }
    }
    // Reading rows moved the cursor; the word list's cursor stays where it was.
    if (!state.bookShown && state.slots[state.currentSlot].IsOpen() && rows > 0)
        SeekWordNumber(state.slots[state.currentSlot].dictionary, state.cursor, keptCursor);
}

}  // namespace

void PaintDictionaryScreen(AppContext& ctx, gfx::DeviceContext& dc) {
    const DictionaryGeometry& g = kGeometry[static_cast<std::size_t>(ctx.profile->id)];
    DictionaryState* state = ctx.dictionary.get();
    if (state && !state->sheet.IsLoaded()) LoadResourceImage(ctx, kDictionarySheet, state->sheet);
    if (state && state->paintedBookShown != state->bookShown) {
        state->paintedBookShown = state->bookShown;
        // The title changes: a marquee of the old one must not run over it.
        StopMarquee(ctx, kMarqueeMeasureAgain);
        ctx.repaintFlags |= repaint::kTitleOnly;
    }
    if (g.titleHeight > 0 && (ctx.repaintFlags & repaint::kTitleOnly) != 0) {
        const DictionarySlot* current = state ? &state->slots[state->currentSlot] : nullptr;
        const std::u16string_view title = state && state->bookShown ? std::u16string_view(kBookTitle)
                                          : current && current->IsOpen() ? current->dictionary.courseFile->Title()
                                                                         : std::u16string_view();
        const ImageHandle none;
        DrawTitleBar(ctx, state ? state->sheet : none, g.titleLeftWidth, g.titleHeight, 0, title);
        DrawDownloadIndicator(ctx);
        if (ctx.repaintFlags == repaint::kTitleOnly) return;
    }
    gfx::FillRect(dc, g.content, ctx.whiteBrush);
    if (!state) {
        gfx::FillRect(dc, g.band, ctx.skinColours[3]);
        return;
    }
    SelectFont(ctx, 0);
    Painter p{ctx, dc, *state, g, ctx.fontMetrics[0].cjkLineHeight + 2};
    DrawHeaderBand(p);
    if (state->listMode || state->bookShown)
        PaintRows(p);
    else
        PaintEntryView(p);
    DrawScrollMarks(ctx, DictionaryViewFrame(ctx, *state));
}

}  // namespace vane
