// The platform's wait cursor over a long operation on the UI thread.
#pragma once

namespace vane {

struct AppContext;

// Shows the wait cursor while it lives and the normal cursor afterwards.
// Long operations do not nest one inside another.
class WaitCursor {
public:
    explicit WaitCursor(AppContext& ctx);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    AppContext& ctx_;
};

}  // namespace vane
