#include "ui/text_painter.h"

#include "core/app_context.h"

namespace vane {

// Only the identity transform exists until the rotated display modes arrive.
void TransformInputPoint(AppContext&, int&, int&) {}

void SelectSystemFont(AppContext& ctx) { ctx.fontIndex = 255; }

}  // namespace vane
