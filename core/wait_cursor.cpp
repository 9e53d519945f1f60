/*
 * Sets the host's wait cursor on construction and clears it on destruction.
 */
#include "core/wait_cursor.h"

#include "core/app_context.h"

namespace vane {

WaitCursor::WaitCursor(AppContext& ctx) : ctx_(ctx) { ctx_.host->SetWaitCursor(true); }

WaitCursor::~WaitCursor() { ctx_.host->SetWaitCursor(false); }

}  // namespace vane
