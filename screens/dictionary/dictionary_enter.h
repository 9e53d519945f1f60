// Entering and leaving the dictionary screen, as mode 3 and as the pop-up
// dictionary over another screen.
#pragma once

namespace vane {

struct AppContext;

// Installs the dictionary screen's slots; as the pop-up (asMode false) the
// slots of the screen underneath are kept for its closing.
bool EnterDictionaryScreen(AppContext& ctx, bool asMode);
// The installer of mode 3.
bool InstallDictionaryScreen(AppContext& ctx);
int DictionaryEnterLeave(AppContext& ctx, int enter);
// Selects the open courseware's font and the display transform saved when
// the pop-up opened again.
void RestoreDisplayTransform(AppContext& ctx);

}  // namespace vane
