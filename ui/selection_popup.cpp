#include "ui/selection_popup.h"

#include "core/app_context.h"

namespace vane {

// The lists themselves arrive with the user interface kit; until then a
// pop-up records only which list was asked for.
int OpenSelectionPopup(AppContext& ctx, PopupKind kind) {
    ctx.selectionPopup = std::make_unique<SelectionPopup>(SelectionPopup{kind});
    return 2;
}

void CloseSelectionPopup(AppContext& ctx) { ctx.selectionPopup.reset(); }

}  // namespace vane
