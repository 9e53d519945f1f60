/*
 * Draws the dictionary screen: the title bar, the header band with its word icon and speaker, and
 * below them either the word list or book rows, or the typeset entry view. PaintDictionaryScreen
 * loads the dictionary sheet on first use and stops after the title when repaintFlags is exactly
 * kTitleOnly. Otherwise it builds a Painter that bundles the context, device context, state,
 * profile geometry and a line height, and hands it to the row or entry painters. Those read
 * listTop, listCursor and the entry layout from DictionaryState and write back rowBoxLines;
 * painting rows moves the dictionary cursor and then restores it.
 */
#include "screens/dictionary/dictionary_paint.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "download/download_centre.h"
#include "profiles/skin_geometry.h"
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

// Passed to LoadResourceImage to fill state.sheet, from which every sprite, marker and label piece
// here is cut.
constexpr int kDictionarySheet = 4;

constexpr gfx::Colour kBlack = 0x000000;
constexpr gfx::Colour kBlueText = 0xFF0000;     // COLORREF: blue
constexpr gfx::Colour kRedText = 0x0000FF;      // COLORREF: red
constexpr gfx::Colour kMagentaText = 0xFF00FF;
constexpr gfx::Colour kSelectedCellText = 0xFFFFFF;
constexpr unsigned kOneLine = 0x100;
constexpr unsigned kCentredOneLine = 0x125;  // centred, vertically centred, one line, no clipping
constexpr unsigned kVCentredOneLine = 0x124;
// At most this many wrapped lines are drawn in the cursor row's box.
constexpr std::size_t kRowBoxLines = 5;
constexpr char16_t kBookTitle[] = u"生词本";
// Indexed by section minus kNotes, so the order follows the sections from kNotes to kAntonyms.
constexpr std::array<const char16_t*, 4> kLabels = {u"说明：", u"例句：", u"同义词：", u"反义词："};

gfx::Rect ToRect(const EdgeRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// A per-paint bundle. lineHeight is one text row; rows and entry lines are placed at firstRowY
// plus a multiple of it.
struct Painter {
    AppContext& ctx;
    gfx::DeviceContext& dc;
    DictionaryState& state;
    const DictionaryGeometry& g;
    int lineHeight;

    TextPainter& text() { return ctx.textPainter; }
    gfx::Colour brush() const { return ctx.skinColours[3]; }
    gfx::Colour pen() const { return ctx.skinColours[4]; }
    void Sprite(const PlacedSprite& s) { DrawImage(dc, s.x, s.y, s.width, s.height, state.sheet, s.sheetX, s.sheetY); }
    // The marker, centred in a row of that height.
    void Marker(int x, int y, int rowHeight) {
        const SpriteRect& m = g.marker;
        // For example, a 24-high row and a 10-high marker draw at y + 7.
        DrawImage(dc, x, y + (rowHeight - m.height) / 2, m.width, m.height, state.sheet, m.x, m.y);
    }
    int Width(std::u16string_view t) { return TextWidth(t, text(), nullptr); }
};

// The band fill and the word icon are redrawn only when repaintFlags equals kAll. The speaker slot
// is redrawn on that or on kDictionarySpeaker: the icon when a pronunciation range and voice audio
// exist, otherwise a band-coloured fill.
void DrawHeaderBand(Painter& p) {
    const AppContext& ctx = p.ctx;
    const PlacedSprite& speaker = p.g.speakerIcon;
    if (ctx.repaintFlags == repaint::kAll) {
        gfx::FillRect(p.dc, ToRect(p.g.band), p.brush());
        p.Sprite(p.g.wordIcon);
    }
    if (ctx.repaintFlags == repaint::kAll || (ctx.repaintFlags & repaint::kDictionarySpeaker) != 0) {
        if (ctx.pronunciationRange.end != 0 && ctx.voiceLibraryAudio)
            p.Sprite(speaker);
        else
            gfx::FillRect(p.dc, {speaker.x, speaker.y, speaker.x + speaker.width, speaker.y + speaker.height},
                          p.brush());
    }
}

// A label: a tab of image pieces as wide as its text, underlined to the
// view's right edge, with the text centred in it.
void DrawSectionLabel(Painter& p, int x, int y, std::u16string_view label, gfx::Colour colour) {
    const DictionaryGeometry& g = p.g;
    const int h = std::min(p.lineHeight, g.labelMaxHeight);
    const int viewRight = DictionaryViewWidth(p.ctx);
    // The text width is capped so the tab ends labelRoom short of the view's right edge, then 10
    // pixels are added. Text 60 wide at x 3 in a 240 view with labelRoom 20 gives min(60, 217) +
    // 10 = 70.
    const int w = std::min(p.Width(label), viewRight - x - g.labelRoom) + 10;
    TileImage(p.dc, p.state.sheet, x + g.labelLeft.width, y, w, g.labelMiddle.sheetX, 0, g.labelMiddle.width, h);
    DrawImage(p.dc, x + g.labelLeft.width + w, y, g.labelRight.width, h, p.state.sheet, g.labelRight.sheetX, 0);
    DrawImage(p.dc, x, y, g.labelLeft.width, h, p.state.sheet, g.labelLeft.sheetX, 0);
    // The underline runs along the tab's last pixel row.
    gfx::DrawLine(p.dc, x, y + h - 1, viewRight - 3, y + h - 1, p.pen());
    SetTextColour(p.ctx, colour);
    DrawTextRuns(p.text(), x, y, g.labelLeft.width + w, h, label, kCentredOneLine, true);
}

std::u16string_view SlotTitle(const DictionaryState& state, std::size_t slot) {
    const DictionarySlot& s = state.slots[slot];
    return s.IsOpen() ? s.dictionary.courseFile->Title() : std::u16string_view();
}

void SelectSlotFont(Painter& p, std::size_t slot) {
    const DictionarySlot& s = p.state.slots[slot];
    SelectFontFace(p.ctx, s.IsOpen() ? s.dictionary.courseFile->FontId() : 0);
}

// Back from the large font to the normal one in the slot's face.
void RestoreEntryFont(Painter& p, std::size_t slot) {
    SelectFont(p.ctx, 0);
    SelectSlotFont(p, slot);
}

void DrawCells(Painter& p, const EntryLine& line, int y) {
    EntryLayout& layout = p.state.entry;
    // Antonyms use the slot's second cell block and every other cell section the first; the block
    // sets the column width.
    const CellBlock& block = layout.slots[line.slot].blocks[line.section == entry_section::kAntonyms ? 1 : 0];
    const CellRow& row = layout.rows[line.cellRow];
    const int x0 = EntryTextX(p.ctx);
    for (std::size_t j = 0; j < row.cells.size(); ++j) {
        const int x = x0 + static_cast<int>(j) * block.cellWidth;
        // Only the selected cell of the selected row is highlighted. The fill starts one pixel
        // left of the text and is the text width plus 2, capped at the cell width.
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

// A one-line headword over its double row: in the large font when the whole
// word, measured in that font, fits the width the entry was typeset to (a
// guess from a character width lets wide letters or a long Chinese word run
// past the view); else in the normal font, in which the typesetting made it
// fit.
void DrawSingleHeadword(Painter& p, const EntryLine& line, int y) {
    const int rowHeight = 2 * p.lineHeight;
    p.Marker(p.g.headwordMarkerX, y, rowHeight);
    // Whether the word fits is measured with the large font selected. The entry font is restored
    // before drawing when the word does not fit and after drawing when it does, so the slot's
    // normal font is selected on return in both cases.
    SelectFont(p.ctx, 1);
    const bool fits = p.Width(line.text) <= EntryLayoutWidth(p.ctx);
    if (!fits) RestoreEntryFont(p, line.slot);
    SetTextColour(p.ctx, kBlueText);
    DrawTextRuns(p.text(), EntryTextX(p.ctx), y, EntryTextWidth(p.ctx), rowHeight, line.text, kVCentredOneLine, true);
    if (fits) RestoreEntryFont(p, line.slot);
}

void DrawEntryLine(Painter& p, std::uint32_t index, int y) {
    const EntryLayout& layout = p.state.entry;
    const EntryLine& line = layout.lines[index];
    const SlotLayout& slot = layout.slots[line.slot];
    const int x = EntryTextX(p.ctx);
    const int width = EntryTextWidth(p.ctx);
    // True when this line is the first of its section in its slot. It gates the marker on
    // multi-line headwords and the labels on blank lines.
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
        // Phonetics are drawn only for a slot that contributes a match, from the matched entry's
        // phonetic data.
        if (s.Contributes())
            DrawPhonetic(p.text(), p.dc, kMagentaText, x, y, width, p.lineHeight, p.ctx.fontMetrics[0].cjkLineHeight,
                         kOneLine, s.match.entry->phonetic, line.phonetic);
        return;
    }
    case EntryLineKind::Headword:
        if (slot.headwordLines == 1) {
            DrawSingleHeadword(p, line, y);
            return;
        }
        if (sectionStart) p.Marker(p.g.headwordMarkerX, y, p.lineHeight);
        SetTextColour(p.ctx, kBlueText);
        DrawTextRuns(p.text(), x, y, width, p.lineHeight, line.text, kOneLine, true);
        return;
    case EntryLineKind::Blank:
        // A blank line that opens the title section gets the dictionary's title tab at x 3. One
        // that opens notes through antonyms gets that section's label. Other blank lines draw
        // nothing.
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
    // PlaceEntryPage runs first, so layout.top is settled for this page size before the visible
    // lines are chosen.
    PlaceEntryPage(layout, ListLinesPerPage(p.ctx));
    const std::uint32_t page = static_cast<std::uint32_t>(ListLinesPerPage(p.ctx));
    const std::uint32_t end = std::min(layout.LineCount(), layout.top + page);
    // The font face is changed only when the slot changes between consecutive lines; the empty
    // optional forces a selection for the first line.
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

// Book rows come from the book. List rows come from seeking the current slot's cursor to the row
// number, which moves state.cursor.
std::optional<std::u16string> RowWord(DictionaryState& state, std::uint32_t row) {
    if (state.bookShown) return BookWordAt(state.records.book, row);
    DictionarySlot& slot = state.slots[state.currentSlot];
    if (!slot.IsOpen() || !SeekWordNumber(slot.dictionary, state.cursor, row)) return std::nullopt;
    return std::u16string(CursorKey(state.cursor));
}

// The rows of the word list or the book; a cursor word too wide for its
// row shows wrapped in a box that pushes the rows below it down. Any other
// word too wide is cut at the view's right edge, so that the scroll marks
// beside the view stay whole.
void PaintRows(Painter& p) {
    DictionaryState& state = p.state;
    const int page = ListLinesPerPage(p.ctx);
    const int indent = state.bookShown ? p.g.bookIndent : 0;
    const int viewWidth = DictionaryViewWidth(p.ctx);
    const gfx::ClipScope clip(p.dc, {0, p.g.content.top, viewWidth, p.g.content.bottom});
    const std::uint32_t rows = ListRowCount(state);
    // Kept because RowWord seeks state.cursor once for every row drawn.
    const std::uint32_t keptCursor = state.cursor.wordNumber;
    if (state.slots[state.currentSlot].IsOpen()) SelectSlotFont(p, state.currentSlot);
    // Reset on every paint and set only when the cursor word is drawn in a box.
    state.rowBoxLines = 0;
    int shown = 0;
    for (std::uint32_t row = state.listTop; row < rows && shown < page; ++row) {
        const std::optional<std::u16string> word = RowWord(state, row);
        // A row whose word cannot be read ends the page early.
        if (!word) break;
        const int y = p.g.firstRowY + shown * p.lineHeight;
        if (state.bookShown) p.Marker(1, y, p.lineHeight);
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
            // The box is cut to 5 lines, then to the rows left on the page: 7 wrapped lines with 3
            // rows left make a 3-line box. Each boxed line counts as a shown row, which pushes
            // later rows down.
            const int boxLines = std::min(static_cast<int>(lines.size()), page - shown);
            const int bottom = y + boxLines * p.lineHeight;
            // The box spans from x 3 to the view's edge whatever the indent.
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
    const DictionaryGeometry& g = DictionaryGeometryOf(ctx.profile->id);
    DictionaryState* state = ctx.dictionary.get();
    if (state && !state->sheet.IsLoaded()) LoadResourceImage(ctx, kDictionarySheet, state->sheet);
    // paintedBookShown records whether the book was shown at the last paint; a switch between list
    // and book forces a title repaint.
    if (state && state->paintedBookShown != state->bookShown) {
        state->paintedBookShown = state->bookShown;
        // The title changes: a marquee of the old one must not run over it.
        StopMarquee(ctx, kMarqueeMeasureAgain);
        ctx.repaintFlags |= repaint::kTitleOnly;
    }
    // A title piece of zero height means no title bar is drawn.
    if (g.titlePiece.height > 0 && (ctx.repaintFlags & repaint::kTitleOnly) != 0) {
        const DictionarySlot* current = state ? &state->slots[state->currentSlot] : nullptr;
        // The book's title while the book is shown, else the current open slot's title, else
        // empty.
        const std::u16string_view title = state && state->bookShown ? std::u16string_view(kBookTitle)
                                          : current && current->IsOpen() ? current->dictionary.courseFile->Title()
                                                                         : std::u16string_view();
        const ImageHandle none;
        DrawTitleBar(ctx, state ? state->sheet : none, g.titlePiece.width, g.titlePiece.height, 0, title);
        DrawDownloadIndicator(ctx);
        // A title-only repaint stops here; any other flags go on to paint the content.
        if (ctx.repaintFlags == repaint::kTitleOnly) return;
    }
    gfx::FillRect(dc, ToRect(g.content), ctx.whiteBrush);
    // Without a dictionary state, only the blank content and the band are drawn.
    if (!state) {
        gfx::FillRect(dc, ToRect(g.band), ctx.skinColours[3]);
        return;
    }
    SelectFont(ctx, 0);
    // One row is the CJK line height of font 0 plus 2 pixels.
    Painter p{ctx, dc, *state, g, ctx.fontMetrics[0].cjkLineHeight + 2};
    DrawHeaderBand(p);
    if (state->listMode || state->bookShown)
        PaintRows(p);
    else
        PaintEntryView(p);
    // Scroll marks are drawn last, beside the view frame taken from the state.
    DrawScrollMarks(ctx, DictionaryViewFrame(ctx, *state));
}

}  // namespace vane
