/*
 * Looks words up across the chosen dictionaries and positions the word list. LookUpWord copies the
 * word and restores the list position when the book was shown. It opens the dictionaries while the
 * status is below Open. It then tries the entry view through LookUpEntry, which finds and reads
 * each slot's match and typesets the result, or falls back to the word list through
 * PositionCursor. The slots' matches, listTop and listCursor, and the entry layout are the state
 * shared by these steps. PositionWordList runs LookUpWord and retries with the text's case
 * variant.
 */
#include "screens/dictionary/word_lookup.h"

#include <algorithm>
#include <string>

#include "core/app_context.h"
#include "core/config_file.h"
#include "core/menu_bar.h"
#include "library/open_courseware.h"
#include "screens/dictionary/dictionary_records.h"
#include "screens/dictionary/dictionary_state.h"
#include "screens/dictionary/entry_view.h"
#include "screens/dictionary/voice_library.h"
#include "ui/draw.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

// Only this many leading characters of typed text form a case variant.
constexpr std::size_t kVariantCharacters = 30;

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
// ASCII only: 'A' (65) plus 32 gives 'a' (97); all other characters are returned unchanged.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

int OpenDictionaries(AppContext& ctx, DictionaryState& state) {
    const std::optional<DictionarySelection> selection = AccessDictionarySelection(ctx);
    if (!selection) return kLookUpNoSelection;
    // The status is lowered before the loop, so a run where nothing opens stays below Open and the
    // next look-up tries again.
    ctx.dictionaryStatus = static_cast<std::uint8_t>(DictionaryStatus::NoneConfigured);
    bool anyOpen = false;
    for (std::size_t i = 0; i < kDictionarySlots; ++i) {
        DictionarySlot& slot = state.slots[i];
        const CourseRef& ref = (*selection)[i];
        slot.match = {};
        if (ref.IsEmpty() || !OpenDictionary(ctx.host->Files(), ref.Path(), ref.kind == 2, true,
                                             slot.dictionary, HostBlocks(ctx))) {
            // A slot that fails to open is emptied, so IsOpen and Contributes treat it as absent.
            slot.dictionary = {};
            continue;
        }
        slot.wrapsAnyCharacter = WrapsAtAnyCharacter(slot.dictionary.courseFile->header.encoding);
        // The current slot becomes the first dictionary that opened.
        if (!anyOpen) state.currentSlot = i;
        anyOpen = true;
    }
    if (!anyOpen) return kLookUpNoDictionary;
    ctx.marquee.state = kMarqueeMeasureAgain;
    ctx.dictionaryStatus = static_cast<std::uint8_t>(DictionaryStatus::Open);
    return kLookedUp;
}

// Typesets the contributing entries, each in its dictionary's font.
void LayOutEntries(AppContext& ctx, DictionaryState& state) {
    // The measuring lambdas capture the painter by reference and are used only within this call.
    // The width hint is discarded.
    TextDrawing drawing = BeginTextDrawing(ctx, 0);
    TextPainter& painter = ctx.textPainter;
    const TextMeasurer measure = [&painter](std::u16string_view text) {
        std::uint8_t hint = 0;
        return TextWidth(text, painter, &hint);
    };
    const PhoneticBreaker breakPhonetic = [&painter](std::span<const std::uint8_t> bytes, int width) {
        return BreakPhonetic(painter, bytes, width);
    };
    EntryLayout& layout = state.entry;
    // The layout is reset, dropping the old rows and selection. Every slot's section lines are set
    // to kNoSectionLine, even for slots that do not contribute.
    layout = {};
    layout.width = EntryLayoutWidth(ctx);
    for (std::size_t i = 0; i < kDictionarySlots; ++i) {
        DictionarySlot& slot = state.slots[i];
        layout.slots[i].sectionLines.fill(kNoSectionLine);
        if (!slot.Contributes()) continue;
        // The slot's font is selected before typesetting so that widths are measured in it.
        SelectFontFace(ctx, slot.dictionary.courseFile->FontId());
        LayoutSlotEntry(layout, i, slot, measure, breakPhonetic);
    }
    // The first cell of row 0 starts selected, matching selectedRow 0 of the fresh layout.
    if (!layout.rows.empty()) layout.rows[0].selected = 0;
}

// Looks the word up in every open dictionary: the first contributes only
// when it holds the word itself, the others with their nearest word.
bool LookUpEntry(AppContext& ctx, DictionaryState& state, std::u16string_view word) {
    state.cursor = {};
    bool spoken = false;
    bool any = false;
    for (std::size_t i = 0; i < kDictionarySlots; ++i) {
        DictionarySlot& slot = state.slots[i];
        slot.match = {};
        if (!slot.IsOpen() || !FindWord(slot.dictionary, slot.match, word)) continue;
        // A slot that does not contribute keeps its match: the word list
        // goes back to that word.
        const bool matches = i == 0 ? slot.match.kind == kWordMatched : slot.match.kind != kNoWordMatched;
        if (!matches) continue;
        ReadMatchedEntry(slot.dictionary, slot.match, true);
        if (!slot.Contributes()) continue;
        any = true;
        // Only the first contributing headword is looked up in the voice library, and it is not
        // played.
        if (!spoken) {
            // The headword is copied: the voice library's look-up reuses no buffer of ours.
            const std::u16string headword = slot.match.headword;
            LookUpAndSpeak(ctx, headword, false);
            spoken = true;
        }
    }
    // With no contributing entry, the layout and the history are left as they were.
    if (!any) return false;
    LayOutEntries(ctx, state);
    AddToQueryHistory(state, word);
    return true;
}

// Puts the list cursor on the current dictionary's word for text (none:
// the last matched word; the first word when neither is found).
void PositionCursor(AppContext& ctx, DictionaryState& state, std::optional<std::u16string_view> text) {
    DictionarySlot& slot = state.slots[state.currentSlot];
    Dictionary& dictionary = slot.dictionary;
    // The fallbacks are tried in order: text's prefix, then the last match, then word 0.
    const bool placed = (text && FindWordPrefix(dictionary, state.cursor, slot.match, *text)) ||
                        CursorToMatch(dictionary, state.cursor, slot.match) ||
                        SeekWordNumber(dictionary, state.cursor, 0);
    // An empty dictionary shows an empty list with the cursor on row 0.
    const std::uint32_t word = placed ? state.cursor.wordNumber : 0;
    const auto perPage = static_cast<std::uint32_t>(ListLinesPerPage(ctx));
    // listTop moves only when the word is off the page: with listTop 10 and 12 lines a page, word
    // 25 sets listTop to 25 and word 15 leaves it.
    if (word < state.listTop || word >= state.listTop + perPage) state.listTop = word;
    state.listCursor = word;
}

}  // namespace

std::uint32_t ListRowCount(const DictionaryState& state) {
    if (state.bookShown) return state.records.book.wordCount;
    const DictionarySlot& slot = state.slots[state.currentSlot];
    return slot.IsOpen() ? slot.dictionary.index.wordCount : 0;
}

int ListLinesPerPage(const AppContext& ctx) {
    const int lineHeight = ctx.fontMetrics[0].cjkLineHeight + 2;
    // At least one row a page, even when the view is shorter than a line.
    return std::max(1, DictionaryViewHeight(ctx) / lineHeight);
}

int LookUpWord(AppContext& ctx, std::optional<std::u16string_view> word, LookUpMode mode) {
    DictionaryState& state = EnsureDictionaryState(ctx);
    // The word may point into the state's own texts: it is copied first.
    const std::optional<std::u16string> looked = word ? std::optional(std::u16string(*word)) : std::nullopt;
    // Leaving the book restores the list position saved when the book was shown.
    if (state.bookShown) {
        state.bookShown = false;
        state.listTop = state.savedListTop;
        state.listCursor = state.savedListCursor;
    }
    // Every look-up drops the old pronunciation and repaints the speaker.
    ctx.pronunciationRange.end = 0;
    ctx.repaintFlags |= repaint::kDictionarySpeaker;
    if (ctx.dictionaryStatus < static_cast<std::uint8_t>(DictionaryStatus::Open)) {
        const int opened = OpenDictionaries(ctx, state);
        if (opened != kLookedUp) return opened;
    }
    state.listMode = false;
    // Without a word, state.word keeps the last one.
    if (looked) state.word = *looked;
    if (mode != LookUpMode::List) {
        // An empty word skips the entry view. In EntryOrList mode it goes straight to the list.
        if (looked && !looked->empty() && LookUpEntry(ctx, state, *looked)) {
            UpdateMenuBarButtons(ctx, 1);
            return kLookedUp;
        }
        if (mode == LookUpMode::EntryOnly) return kLookUpNotFound;
    }
    state.listMode = true;
    // The list view drops the current slot's entry.
    state.slots[state.currentSlot].match.entry.reset();
    UpdateMenuBarButtons(ctx, 1);
    PositionCursor(ctx, state, looked && !looked->empty() ? std::optional<std::u16string_view>(*looked)
                                                          : std::nullopt);
    return kLookedUp;
}

int PositionWordList(AppContext& ctx, std::u16string_view text) {
    const int result = LookUpWord(ctx, text, LookUpMode::List);
    // A failed look-up and texts shorter than 2 characters get no variant.
    if (result != kLookedUp || text.size() < 2) return result;
    const DictionaryState& state = *ctx.dictionary;
    const auto kindNow = [&] { return state.slots[state.currentSlot].match.kind; };
    if (kindNow() == kWordMatched || kindNow() == kLongerWordMatched) return kLookedUp;
    const std::u16string_view kept = text.substr(0, kVariantCharacters);
    // Variants are tried only for texts whose kept characters are all ASCII letters.
    if (!std::all_of(kept.begin(), kept.end(), IsAsciiLetter)) return kLookedUp;
    std::u16string variant(kept.size(), u'\0');
    std::transform(kept.begin(), kept.end(), variant.begin(), Lower);
    // Everything is lowered, then a lowercase first letter is raised: "apple" gives "Apple",
    // "Apple" and "APPLE" give "apple", and "aPPLE" gives "Apple".
    if (kept[0] >= u'a') variant[0] = Upper(kept[0]);
    if (LookUpWord(ctx, variant, LookUpMode::List) == kLookedUp &&
        (kindNow() == kWordMatched || kindNow() == kLongerWordMatched))
        return kLookedUp;
    // When the variant also fails, the text is looked up again so the list returns to its own
    // nearest word.
    return LookUpWord(ctx, text, LookUpMode::List);
}

}  // namespace vane
