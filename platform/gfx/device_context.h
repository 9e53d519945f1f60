// The drawing target handed to paint handlers: a surface, its clip and the
// small drawing state that painting code sets (text colour, pen colour).
// Every operation through it clips, so nothing is written outside the surface.
#pragma once

#include "platform/gfx/surface.h"

namespace vane::gfx {

struct DeviceContext {
    Surface* surface = nullptr;
    Rect clip;                  // drawing outside it is dropped
    bool transparentText = false;
    Colour textColour = 0x000000;
    Colour penColour = 0x000000;

    explicit DeviceContext(Surface* s = nullptr)
        : surface(s), clip(s ? s->Bounds() : Rect{}) {}

    // The clip, limited to the surface.
    Rect Limits() const { return surface ? Intersect(clip, surface->Bounds()) : Rect{}; }
};

// Narrows a device context's clip to a box while it lives, then gives the
// old clip back.
class ClipScope {
public:
    ClipScope(DeviceContext& dc, const Rect& box) : dc_(dc), saved_(dc.clip) { dc.clip = Intersect(saved_, box); }
    ~ClipScope() { dc_.clip = saved_; }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    DeviceContext& dc_;
    Rect saved_;
};

void SetPixel(DeviceContext& dc, int x, int y, Colour colour);
void FillRect(DeviceContext& dc, const Rect& rect, Colour colour);
// A one-pixel frame along the inside of rect.
void DrawRect(DeviceContext& dc, const Rect& rect, Colour colour);
// A line from (x0, y0) up to, but not including, (x1, y1).
void DrawLine(DeviceContext& dc, int x0, int y0, int x1, int y1, Colour colour);
void CopyRect(DeviceContext& dc, int x, int y, const Surface& from, const Rect& source);
void CopyRect(DeviceContext& dc, int x, int y, const IndexedSurface& from, const Rect& source);

}  // namespace vane::gfx
