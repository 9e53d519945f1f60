/*
 * Turns the dictionary screen's menu commands and keys into changes of the DictionaryState held by
 * the context, and reports which menu items are enabled from that same state.
 * HandleDictionaryCommand sends each command to a helper that returns kRepaint or kNotHandled.
 * DictionaryKey sends keys to the entry view unless the word list or the vocabulary book is shown;
 * there it moves listCursor and listTop in pages of ListLinesPerPage rows. The list and the book
 * share listTop and listCursor, so ShowBook saves both before resetting them.
 */
#include "screens/dictionary/dictionary_commands.h"

#include <algorithm>
#include <string>

#include "core/message_box.h"
#include "core/message_table.h"
#include "screens/dictionary/dictionary_paint.h"
#include "screens/dictionary/dictionary_records.h"
#include "screens/dictionary/dictionary_screen.h"
#include "screens/dictionary/dictionary_state.h"
#include "screens/dictionary/entry_view.h"
#include "screens/dictionary/voice_library.h"
#include "screens/dictionary/word_lookup.h"
#include "ui/marquee.h"
#include "ui/selection_popup.h"

namespace vane {
namespace {

constexpr char16_t kBookAdded[] = u"生词本添加成功!";
constexpr char16_t kBookAddFailed[] = u"生词本添加失败!可能是添加的太多!";

// The word at the word-list cursor, copied out of the cursor's leaf.
std::optional<std::u16string> ListCursorWord(DictionaryState& state) {
    // Gives no word when the current slot has no open dictionary or the seek to listCursor fails;
    // the seek repositions state.cursor.
    DictionarySlot& slot = state.slots[state.currentSlot];
    if (!slot.IsOpen() || !SeekWordNumber(slot.dictionary, state.cursor, state.listCursor))
        return std::nullopt;
    return std::u16string(CursorKey(state.cursor));
}

// The word to add: the list's cursor word, else the history's current one
// (the typed word, not the headword shown).
std::optional<std::u16string> WordToAdd(DictionaryState& state) {
    if (state.listMode) return ListCursorWord(state);
    const QueryHistory& history = state.records.history;
    // A current index at or past count means there is no current entry, as in an empty history
    // with count 0.
    if (history.current >= history.count) return std::nullopt;
    return std::u16string(HistoryWords(history)[history.current]);
}

// Works only while the book is hidden. Any result other than Added, including having no word,
// shows the failure warning, and kRepaint is returned either way.
int AddToBook(AppContext& ctx, DictionaryState& state) {
    if (state.bookShown) return kNotHandled;
    const std::optional<std::u16string> word = WordToAdd(state);
    const BookAdd added = word ? AddToVocabularyBook(ctx, state, *word) : BookAdd::NoWord;
    if (added == BookAdd::Added)
        ShowMessage(ctx, kBookAdded, kMessageInfo);
    else
        ShowMessage(ctx, kBookAddFailed, kMessageWarning);
    return kRepaint;
}

int DeleteFromBook(AppContext& ctx, DictionaryState& state) {
    // Works only while the book is shown; if no entry was removed, the key counts as not handled.
    if (!state.bookShown) return kNotHandled;
    const BookRemoval removal = RemoveBookEntryAtCursor(ctx, state);
    if (removal == BookRemoval::Nothing) return kNotHandled;
    // An emptied book gives way to the word list, repainted.
    if (removal == BookRemoval::Emptied) HandleDictionaryCommand(ctx, dictionary_cmd::kWordList);
    return kRepaint;
}

// Refused when the book is already shown or holds no bytes. The book is reloaded from the config
// file and refused again if that yields no words. The list's top and cursor are saved before both
// are reset to 0, so the book opens on its first row.
int ShowBook(AppContext& ctx, DictionaryState& state) {
    VocabularyBook& book = state.records.book;
    if (state.bookShown || book.usedBytes == 0) return kNotHandled;
    LoadVocabularyBook(ctx.configFile.get(), book);
    if (book.wordCount == 0) return kNotHandled;
    ctx.pronunciationRange.end = 0;
    ctx.repaintFlags |= repaint::kDictionarySpeaker;  // the book has no word to say
    state.savedListTop = state.listTop;
    state.savedListCursor = state.listCursor;
    state.listMode = false;
    state.bookShown = true;
    state.listTop = 0;
    state.listCursor = 0;
    return kRepaint;
}

int OpenList(AppContext& ctx, PopupKind kind) {
    // The marquee is stopped and asked to measure again before the pop-up covers the screen.
    StopMarquee(ctx, kMarqueeMeasureAgain);
    OpenSelectionPopup(ctx, kind);
    return kRepaint;
}

// Nothing happens on an empty list. A book word is looked up in EntryOrList mode and a list word
// in EntryOnly mode; kRepaint is returned only when LookUpWord reports kLookedUp.
int EnterOnRow(AppContext& ctx, DictionaryState& state) {
    if (ListRowCount(state) == 0) return kNotHandled;
    if (state.bookShown) {
        const std::optional<std::u16string> word = BookWordAt(state.records.book, state.listCursor);
        return word && LookUpWord(ctx, *word, LookUpMode::EntryOrList) == kLookedUp ? kRepaint : kNotHandled;
    }
    const std::optional<std::u16string> word = ListCursorWord(state);
    return word && LookUpWord(ctx, *word, LookUpMode::EntryOnly) == kLookedUp ? kRepaint : kNotHandled;
}

}  // namespace

int HandleDictionaryCommand(AppContext& ctx, CommandId command) {
    if (!ctx.dictionary) return kNotHandled;
    DictionaryState& state = *ctx.dictionary;
    switch (command) {
    case dictionary_cmd::kWordList:
        // bookShown is cleared before the List look-up, so the book flag is already off when the
        // look-up runs.
        state.bookShown = false;
        LookUpWord(ctx, std::nullopt, LookUpMode::List);
        return kRepaint;
    case dictionary_cmd::kPronounce:
        // Speaking needs both a non-empty pronunciation range and the voice library's audio, the
        // same test DrawHeaderBand uses for the speaker icon. Otherwise the not-in-voice-library
        // message is shown, and kNotHandled is returned either way.
        if (ctx.pronunciationRange.end != 0 && ctx.voiceLibraryAudio)
            LookUpAndSpeak(ctx, std::nullopt, true);
        else
            ShowMessage(ctx, MessageText(ctx.settings, msg::kWordNotInVoiceLibrary), kMessageInfo);
        return kNotHandled;
    case dictionary_cmd::kSwitchDictionary:
        return OpenList(ctx, kDictionaryList);
    case dictionary_cmd::kQueryHistory:
        return OpenList(ctx, kHistoryList);
    case dictionary_cmd::kBookAdd:
        return AddToBook(ctx, state);
    case dictionary_cmd::kBookDelete:
        return DeleteFromBook(ctx, state);
    case dictionary_cmd::kBookShow:
        return ShowBook(ctx, state);
    case dictionary_cmd::kNotFound:
        ShowMessage(ctx, MessageText(ctx.settings, msg::kWordNotInDictionary), kMessageInfo);
        return kRepaint;
    default:
        return kNotHandled;
    }
}

// Every item is disabled without a dictionary state, because add tests state first. Pronounce and
// word list are off in list mode. Add is off and delete on while the book shows. Show-book needs a
// hidden, non-empty book, history needs at least one entry, and switching needs an open second
// slot.
int DictionaryMenuItems(AppContext& ctx, MenuItemStates& states) {
    const DictionaryState* state = ctx.dictionary.get();
    const auto add = [&](CommandId id, bool enabled) {
        states.Add(id, state && enabled ? command_state::kEnabled : command_state::kDisabled);
    };
    const bool list = state && state->listMode;
    const bool book = state && state->bookShown;
    add(dictionary_cmd::kPronounce, !list);
    add(dictionary_cmd::kWordList, !list);
    add(dictionary_cmd::kBookAdd, !book);
    add(dictionary_cmd::kBookDelete, book);
    add(dictionary_cmd::kBookShow, state && !book && !state->records.book.Empty());
    add(dictionary_cmd::kQueryHistory, state && state->records.history.count > 0);
    add(dictionary_cmd::kSwitchDictionary, state && state->slots[1].IsOpen());
    return 7;
}

int DictionaryKey(AppContext& ctx, int key) {
    if (!ctx.dictionary) return kNotHandled;
    DictionaryState& state = *ctx.dictionary;
    if (!state.listMode && !state.bookShown) return EntryViewKey(ctx, state, key);
    const std::uint32_t n = ListRowCount(state);
    const auto page = static_cast<std::uint32_t>(ListLinesPerPage(ctx));
    switch (key) {
    case kKeyUp:
        // Up at row 0 is refused; otherwise a cursor above the top row pulls listTop up to it.
        if (state.listCursor == 0) return kNotHandled;
        --state.listCursor;
        state.listTop = std::min(state.listTop, state.listCursor);
        return kRepaint;
    case kKeyDown:
        // Also refuses every move on an empty list (n 0). Moving past the last visible row scrolls
        // by exactly one row.
        if (state.listCursor + 1 >= n) return kNotHandled;
        ++state.listCursor;
        if (state.listCursor >= state.listTop + page) ++state.listTop;
        return kRepaint;
    // Left pages back, and min keeps both values from going below 0. With page 8, listTop 5 and
    // listCursor 6, both become 0.
    case kKeyLeft:
        if (state.listTop == 0) return kNotHandled;
        state.listTop -= std::min(state.listTop, page);
        state.listCursor -= std::min(state.listCursor, page);
        return kRepaint;
    // With page 8, n 20, listTop 8 and listCursor 10: 16 < 20, so listTop becomes 16 and
    // listCursor min(18, 19) = 18. At listTop 16, 24 >= 20 refuses the key.
    case kKeyRight:
        if (state.listTop + page >= n) return kNotHandled;
        state.listTop += page;
        state.listCursor = std::min(state.listCursor + page, n - 1);
        return kRepaint;
    case kKeyEnter:
        return EnterOnRow(ctx, state);
    default:
        return kNotHandled;
    }
}

bool CanLeaveDictionary(AppContext& ctx) {
    // Without an open dictionary there is no list to step back to.
    const bool open = ctx.dictionaryStatus == static_cast<std::uint8_t>(DictionaryStatus::Open);
    // Returns false to keep the screen: from the entry view or the book it goes back to the word
    // list instead of leaving.
    if (!ctx.dictionary || ctx.dictionary->listMode || !open) return true;
    HandleDictionaryCommand(ctx, dictionary_cmd::kWordList);
    return false;
}

}  // namespace vane
