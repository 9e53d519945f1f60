#include "screens/listening_screen.h"

#include "core/app_context.h"
#include "core/config_file.h"

namespace vane {

// The listening screen arrives on its own; until then confirmed settings
// are only kept, so that the screen finds them when it comes.
void ApplyListeningSettings(AppContext& ctx) {
    ReadWriteModeSettings(ctx, 0);
    ctx.repaintFlags = repaint::kAll;
}

}  // namespace vane
