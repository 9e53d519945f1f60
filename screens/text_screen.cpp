#include "screens/text_screen.h"

#include "core/app_context.h"
#include "core/config_file.h"

namespace vane {

// The text screen arrives on its own; until then confirmed settings are
// only kept, so that the screen finds them when it comes.
void RelayoutTextScreen(AppContext& ctx, int) {
    ReadWriteModeSettings(ctx, 0);
    ctx.repaintFlags = repaint::kAll;
}

}  // namespace vane
