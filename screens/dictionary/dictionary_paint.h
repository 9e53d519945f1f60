// Painting the dictionary screen's views.
#pragma once

#include "platform/gfx/device_context.h"

namespace vane {

struct AppContext;

// The title (the current dictionary's, or the book's) and the rows of the
// word list or the book with the cursor row marked, or the entries of the
// entry view: each contributing dictionary's headword and definitions.
void PaintDictionaryScreen(AppContext& ctx, gfx::DeviceContext& dc);

}  // namespace vane
