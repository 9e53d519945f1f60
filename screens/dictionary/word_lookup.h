// Looking words up across the chosen dictionaries, and the word list that
// follows the word-entry box.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vane {

struct AppContext;
struct DictionaryState;

enum class LookUpMode {
    EntryOnly,    // the entry view, or nothing
    EntryOrList,  // the entry view, else the word list at the nearest word
    List,         // the word list
};

// Results of LookUpWord.
constexpr int kLookedUp = 0;
constexpr int kLookUpNoSelection = 2;   // no dictionary choice could be read
constexpr int kLookUpNoDictionary = 5;  // none of the chosen dictionaries opened
constexpr int kLookUpNotFound = 100;

// Opens the chosen dictionaries when they are not open yet, then shows word
// (none: the last matched word) in the entry view or the word list.
int LookUpWord(AppContext& ctx, std::optional<std::u16string_view> word, LookUpMode mode);
// The word list follows typed text, also through its case variant
// ("apple" / "Apple") when the text itself begins no word.
int PositionWordList(AppContext& ctx, std::u16string_view text);
// Rows of the word list (the current dictionary's words) or of the book.
std::uint32_t ListRowCount(const DictionaryState& state);
// Rows of the word list or the book on one page of the view.
int ListLinesPerPage(const AppContext& ctx);

}  // namespace vane
