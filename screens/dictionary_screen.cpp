#include "screens/dictionary_screen.h"

#include "core/app_context.h"

namespace vane {

// The dictionary screen arrives with the learning screens. Until then no
// dictionary is usable, nothing is open, there is no history and no pop-up
// to close.
bool CheckDictionaries(AppContext&) { return false; }

void CloseDictionaries(AppContext&, int) {}

void ClosePopupDictionary(AppContext& ctx, int) {
    ctx.popupDictionaryStatus = static_cast<std::uint8_t>(PopupDictionaryStatus::None);
}

void SelectDictionary(AppContext&, int) {}

void OpenPopupDictionary(AppContext&, std::u16string_view) {}

std::vector<std::u16string_view> OpenDictionaryTitles(AppContext&) { return {}; }

QueryHistoryRows QueryHistoryWords(AppContext&) { return {}; }

void LookUpHistoryWord(AppContext&, std::u16string_view) {}

void SetCurrentHistoryEntry(AppContext&, int) {}

int OnWordEntryChanged(AppContext&, std::u16string_view) { return 1; }

}  // namespace vane
