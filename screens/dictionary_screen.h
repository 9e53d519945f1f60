// The dictionaries, the voice library and the pop-up dictionary.
#pragma once

#include <cstdint>
#include <string_view>

namespace vane {

struct AppContext;

struct DictionaryState;

enum class DictionaryStatus : std::uint8_t { NotOpened = 0, NoneConfigured = 1, Open = 2 };
enum class PopupDictionaryStatus : std::uint8_t { None = 0, SettingUp = 1, Shown = 2 };

struct PronunciationRange {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
};

// True when at least one dictionary is configured and usable.
bool CheckDictionaries(AppContext& ctx);
// Closes the dictionaries and the voice library; save keeps the query
// history and vocabulary book in qel.cfg.
void CloseDictionaries(AppContext& ctx, int save);
void ClosePopupDictionary(AppContext& ctx, int exiting);
// The word-entry box's text changed; 0 means the word list moved.
int OnWordEntryChanged(AppContext& ctx, std::u16string_view text);

}  // namespace vane
