// Painting the dictionary screen: title bar, header band with the word and
// speaker icons, and the word list, the book or the entry view.
#pragma once

#include "platform/gfx/device_context.h"

namespace vane {

struct AppContext;

void PaintDictionaryScreen(AppContext& ctx, gfx::DeviceContext& dc);

}  // namespace vane
