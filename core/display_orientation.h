// The program keeps portrait orientation while it runs.
#pragma once

namespace vane {

struct AppContext;

// Sets the wanted orientation, keeping the current one for the restore when
// it differs (or when remember is set).
void SetDisplayOrientation(AppContext& ctx, int wanted, bool remember);
void ForcePortrait(AppContext& ctx);
void RestoreDisplayOrientation(AppContext& ctx);

}  // namespace vane
