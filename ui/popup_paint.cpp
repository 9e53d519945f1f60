// Painting the selection pop-up: the covered screen, the title bar, the
// white frame, the rows with their icons, the cursor row (expanded into the
// row text box when its text does not fit) and the scroll marks.
#include <algorithm>

#include "core/app_context.h"
#include "profiles/skin_geometry.h"
#include "ui/draw.h"
#include "ui/popup_geometry.h"
#include "ui/row_text_box.h"
#include "ui/selection_popup.h"
#include "ui/text_painter.h"
#include "ui/text_view_draw.h"

namespace vane {
namespace {

namespace fmt = gfx::text_format;

constexpr gfx::Colour kBlack = 0x000000;
constexpr gfx::Colour kWhite = 0xFFFFFF;
constexpr gfx::Colour kRed = 0x0000FF;
constexpr gfx::Colour kFramePen = 0xFF0000;
constexpr gfx::Colour kSelectionBrush = 0xE8BC8E;
constexpr std::u16string_view kChooseSearchScope = u"请选择搜索范围！";

constexpr int kIconIndent = 18;  // text of a row with an icon starts this far right
constexpr int kCursorTextIndent = 2;
constexpr int kMarkStrip = 12;
constexpr int kTitleLeft = 3;
constexpr unsigned kRowFormat = fmt::kSingleLine | fmt::kVCenter | fmt::kNoClip;

// The painter's font state, put back when the pop-up has painted: the
// screen under the list goes on measuring and drawing as it did.
class PainterFontState {
public:
    explicit PainterFontState(AppContext& ctx)
        : ctx_(ctx), painter_(ctx.textPainter), drawFont_(painter_.drawFont),
          measureFont_(painter_.measureFont), measureDc_(painter_.measureDc),
          textColour_(painter_.ops.textColour), fontMode_(painter_.fontMode),
          pixelSize_(painter_.pixelSize), currentFont_(painter_.currentFont),
          glyphFont_(painter_.glyphFont), fontIndex_(ctx.fontIndex) {}
    PainterFontState(const PainterFontState&) = delete;
    PainterFontState& operator=(const PainterFontState&) = delete;

    ~PainterFontState() {
        painter_.drawFont = drawFont_;
        painter_.measureFont = measureFont_;
        painter_.measureDc = measureDc_;
        painter_.fontMode = fontMode_;
        painter_.pixelSize = pixelSize_;
        painter_.currentFont = currentFont_;
        painter_.glyphFont = glyphFont_;
        ctx_.fontIndex = fontIndex_;
        SetTextColour(ctx_, textColour_);
    }

private:
    AppContext& ctx_;
    TextPainter& painter_;
    gfx::SystemFont* drawFont_;
    gfx::SystemFont* measureFont_;
    gfx::DeviceContext* measureDc_;
    gfx::Colour textColour_;
    std::uint8_t fontMode_;
    std::uint8_t pixelSize_;
    std::uint8_t currentFont_;
    std::uint8_t glyphFont_;
    std::uint8_t fontIndex_;
};

// The list is drawn upright over a turned text view; the view's turn comes
// back when the list has painted.
class UprightTransform {
public:
    explicit UprightTransform(TextPainter& painter)
        : painter_(painter), set_(painter.transformSet), mode_(painter.transformMode) {
        SelectDisplayTransform(painter_, 0);
        painter_.transformMode = 0;
    }
    UprightTransform(const UprightTransform&) = delete;
    UprightTransform& operator=(const UprightTransform&) = delete;
    ~UprightTransform() {
        SelectDisplayTransform(painter_, set_);
        painter_.transformMode = mode_;
    }

private:
    TextPainter& painter_;
    std::uint8_t set_;
    std::uint8_t mode_;
};

std::u16string_view TextOf(const PopupRow& row) {
    return row.text ? std::u16string_view(row.text, row.length) : std::u16string_view();
}

void DrawIcon(gfx::DeviceContext& dc, const SelectionPopup& popup, int x, int y,
              std::uint8_t icon) {
    if (icon == popup_icon::kNone) return;
    DrawImage(dc, x, y, kPopupIconSize, kPopupIconSize, popup.icons, kPopupIconSize * (icon - 1),
              0);
}

void DrawListTitle(AppContext& ctx, SelectionPopup& popup, gfx::DeviceContext& dc,
                  const PopupGeometry& g) {
    const int height = std::clamp(ctx.fontMetrics[0].cjkLineHeight + 4, 16, 32);
    const int top = popup.rowList.top - height - 2;
    TileImage(dc, popup.icons, 0, top, g.frameWidth, kPopupTitleTileX, 0, kPopupTitleTileWidth,
              kPopupTitleTileHeight);
    if (height > kPopupTitleTileHeight)
        TileImage(dc, popup.icons, 0, top + kPopupTitleTileHeight, g.frameWidth,
                  kPopupTitleLowerTileX, 0, kPopupTitleTileWidth,
                  height - kPopupTitleTileHeight);
    TextPainter& painter = ctx.textPainter;
    if (popup.titleFit == 0)
        popup.titleFit = static_cast<std::uint8_t>(
            FitChars(painter, ctx.fontMetrics[0].cjkWidth, popup.title, g.titleFitWidth, nullptr));
    DrawTextRuns(painter, kTitleLeft, top, g.titleRight - kTitleLeft, height,
                 popup.title.substr(0, popup.titleFit), kRowFormat, false);
}

// The covered screen, the title and the frame on a full repaint; only the
// list and its mark strip otherwise.
void DrawPopupFrame(AppContext& ctx, SelectionPopup& popup, gfx::DeviceContext& dc,
                    const PopupGeometry& g) {
    const TextLayout& list = popup.rowList;
    if ((ctx.repaintFlags & repaint::kTitleOnly) == 0) {
        // From the row above the list: a row text box on the first row
        // draws its top edge there, between the frame and the rows.
        gfx::FillRect(dc, {list.left, list.top - 1, list.left + list.width + kMarkStrip,
                           list.top + list.height},
                      kWhite);
        return;
    }
    DrawListTitle(ctx, popup, dc, g);
    const gfx::Rect frame{0, list.top - 2, g.frameWidth, g.frameBottom};
    gfx::FillRect(dc, frame, kWhite);
    gfx::DrawRect(dc, frame, kFramePen);
}

// The cursor row: its row text box when the text does not fit, else the
// row on the selection colour. Returns the line slots it takes.
int DrawCursorRow(AppContext& ctx, SelectionPopup& popup, gfx::DeviceContext& dc, int index,
                  int y, int textX, int textWidth) {
    TextLayout& list = popup.rowList;
    TextLayout& box = popup.rowTextBox;
    const PopupRow& row = popup.rows[index];
    if (popup.selectedRow != index) {
        popup.selectedRow = index;
        ClearRowTextBox(popup);
        if (row.length > row.fit)
            RowTextBox::Init(ctx, box, list, ctx.textPainter, textX, TextOf(row), 0,
                             append_mode::kCharWrap);
    }
    if (box.lineCount > 0) {
        const int lines = RowTextBox::Draw(ctx, box, dc, textX, kSelectionBrush, nullptr);
        DrawIcon(dc, popup, list.left, y, row.icon);
        return std::max(lines, 1);
    }
    gfx::FillRect(dc, {textX, y, textX + textWidth, y + list.lineHeight}, kSelectionBrush);
    DrawIcon(dc, popup, list.left, y, row.icon);
    DrawTextRuns(ctx.textPainter, textX + kCursorTextIndent, y, textWidth - kCursorTextIndent,
                 list.lineHeight, TextOf(row).substr(0, row.fit), kRowFormat, false);
    return 1;
}

void DrawRows(AppContext& ctx, SelectionPopup& popup, gfx::DeviceContext& dc) {
    TextLayout& list = popup.rowList;
    TextPainter& painter = ctx.textPainter;
    const int first = static_cast<int>(list.firstVisibleLine);
    const int cursor = first + list.cursorRow;
    const int perPage = list.linesPerPage;
    int shown = std::min(perPage, popup.rowCount - first);
    int slots = 0;
    int y = list.top;
    for (int index = first; index < popup.rowCount && slots < shown; ++index) {
        PopupRow& row = popup.rows[index];
        const int indent = row.icon != popup_icon::kNone ? kIconIndent : 0;
        const int textX = list.left + indent;
        const int textWidth = list.width - indent;
        if (row.fit == 0)
            row.fit = static_cast<std::uint8_t>(
                FitChars(painter, list.cjkWidth, TextOf(row), textWidth, nullptr));
        if (index == cursor) {
            const int taken = DrawCursorRow(ctx, popup, dc, index, y, textX, textWidth);
            // A short list shows its rows below the box as well.
            if (shown < perPage) shown = std::min(perPage, shown + taken - 1);
            y += taken * list.lineHeight;
            slots += taken;
            continue;
        }
        DrawIcon(dc, popup, list.left, y, row.icon);
        DrawTextRuns(painter, textX, y, textWidth, list.lineHeight, TextOf(row).substr(0, row.fit),
                     kRowFormat, false);
        y += list.lineHeight;
        ++slots;
    }
    list.linesShown = static_cast<std::uint16_t>(std::max(shown, 0));
}

// The list below the frame: its rows, or the kind's hint when it has none.
void DrawList(AppContext& ctx, SelectionPopup& popup, gfx::DeviceContext& dc) {
    TextLayout& list = popup.rowList;
    list.lineCount = popup.rowCount;
    if (popup.rowCount != 0) {
        DrawRows(ctx, popup, dc);
        DrawScrollMarks(ctx, list);
        return;
    }
    list.linesShown = 0;
    if (popup.kind != kSearchList) return;
    SetTextColour(ctx, kRed);
    DrawTextRuns(ctx.textPainter, list.left, list.top, list.width, list.height,
                 kChooseSearchScope, kRowFormat | fmt::kCenter, false);
}

}  // namespace

void PaintSelectionPopup(AppContext& ctx, gfx::DeviceContext& dc) {
    SelectionPopup* popup = ctx.selectionPopup.get();
    if (!popup) return;
    PainterFontState keep(ctx);
    const gfx::Colour pen = dc.penColour;
    if (ctx.repaintFlags & repaint::kTitleOnly) popup->savedSlots.paint(ctx, dc);
    const UprightTransform upright(ctx.textPainter);
    SelectFont(ctx, 0);
    SelectSystemFont(ctx);
    dc.penColour = kFramePen;
    SetTextColour(ctx, kBlack);
    DrawPopupFrame(ctx, *popup, dc, PopupGeometryOf(ctx.profile->id));
    DrawList(ctx, *popup, dc);
    dc.penColour = pen;
}

}  // namespace vane
