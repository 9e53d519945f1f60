#include "screens/dictionary/dictionary_paint.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "screens/dictionary/dictionary_records.h"
#include "screens/dictionary/dictionary_state.h"
#include "screens/dictionary/word_lookup.h"
#include "ui/draw.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

// The view's top per profile, in the order of ProfileId.
constexpr std::array<int, 5> kViewTop = {87, 52, 52, 21, 44};
constexpr unsigned kLeftSingleLine = 0x24;  // left, vertically centred, one line
constexpr unsigned kCentredSingleLine = 0x125;
constexpr gfx::Colour kBlack = 0x000000;
constexpr gfx::Colour kWhite = 0xFFFFFF;
constexpr char16_t kBookTitle[] = u"生词本";

std::u16string RowText(DictionaryState& state, std::uint32_t row) {
    if (state.bookShown) return BookWordAt(state.records.book, row).value_or(std::u16string());
    DictionarySlot& slot = state.slots[state.currentSlot];
    if (!slot.IsOpen() || !SeekWordNumber(slot.dictionary, state.cursor, row)) return {};
    return std::u16string(CursorKey(state.cursor));
}

}  // namespace

std::vector<std::u16string> EntryLines(const DictionaryState& state) {
    std::vector<std::u16string> lines;
    for (const DictionarySlot& slot : state.slots) {
        if (!slot.Contributes()) continue;
        lines.push_back(slot.match.headword);
        const DictEntry& entry = *slot.match.entry;
        std::size_t at = 0;
        for (const std::uint8_t length : entry.definitionLengths) {
            if (at + length > entry.text2.size()) break;
            lines.push_back(entry.text2.substr(at, length));
            at += length;
        }
        lines.emplace_back();
    }
    return lines;
}

void PaintDictionaryScreen(AppContext& ctx, gfx::DeviceContext& dc) {
    const int width = ctx.profile->screenWidth;
    const int height = ctx.profile->screenHeight;
    const int top = kViewTop[static_cast<std::size_t>(ctx.profile->id)];
    gfx::FillRect(dc, {0, 0, width, height}, kWhite);
    if (!ctx.dictionary) return;
    DictionaryState& state = *ctx.dictionary;
    TextPainter& painter = ctx.textPainter;
    SelectFont(ctx, 0);
    const int lineHeight = ctx.fontMetrics[0].cjkLineHeight + 2;
    const DictionarySlot& current = state.slots[state.currentSlot];
    const std::u16string_view title =
        state.bookShown ? std::u16string_view(kBookTitle)
                        : (current.IsOpen() ? current.dictionary.courseFile->Title() : std::u16string_view());
    gfx::FillRect(dc, {0, 0, width, top}, ctx.blueBrush);
    SetTextColour(ctx, kWhite);
    DrawTextRuns(painter, 0, 0, width, top, title, kCentredSingleLine, false);
    const int perPage = ListLinesPerPage(ctx);
    if (state.listMode || state.bookShown) {
        const std::uint32_t rows = ListRowCount(state);
        for (int r = 0; r < perPage && state.listTop + r < rows; ++r) {
            const std::uint32_t row = state.listTop + static_cast<std::uint32_t>(r);
            const int y = top + r * lineHeight;
            const bool cursor = row == state.listCursor;
            if (cursor) gfx::FillRect(dc, {0, y, width, y + lineHeight}, ctx.blueBrush);
            SetTextColour(ctx, cursor ? kWhite : kBlack);
            DrawTextRuns(painter, 4, y, width - 8, lineHeight, RowText(state, row), kLeftSingleLine, false);
        }
        return;
    }
    SetTextColour(ctx, kBlack);
    const std::vector<std::u16string> lines = EntryLines(state);
    for (int r = 0; r < perPage; ++r) {
        const std::size_t line = state.entryTop + static_cast<std::size_t>(r);
        if (line >= lines.size()) break;
        DrawTextRuns(painter, 4, top + r * lineHeight, width - 8, lineHeight, lines[line], kLeftSingleLine, false);
    }
}

}  // namespace vane
