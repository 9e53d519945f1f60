// The core's window-message entry: events become calls of the current
// screen's slots; a result of 2 renders the back buffer and invalidates.
#pragma once

#include <cstdint>
#include <optional>

#include "audio/playback.h"

#include "platform/gfx/device_context.h"
#include "platform/ui_event.h"

namespace vane {

struct AppContext;
struct MenuItemStates;
class Menu;

constexpr std::uint32_t kScreenTimerId = 100;

// 0 not handled (the host applies its default), 1 handled, 2 handled and repainted.
int HandleMainWindowMessage(AppContext& ctx, const UiEvent& event);

// The audio event of a player or recorder notification; other codes are ignored.
std::optional<AudioEvent> AudioEventFromNotify(std::uint32_t code);

void RenderBackBuffer(AppContext& ctx);
void PaintScreen(AppContext& ctx, gfx::DeviceContext& dc);
int HandleKey(AppContext& ctx, int screenKey);
int HandlePen(AppContext& ctx, int x, int y, int down);
int RoutePenEvent(AppContext& ctx, int x, int y, int down);
int HandleScrollBar(AppContext& ctx);
int ForwardTick(AppContext& ctx, std::uint32_t timerId, std::int64_t timerData);
int BuildMenuItems(AppContext& ctx, MenuItemStates& out);
void ApplyMenuItemStates(Menu& menu, const MenuItemStates& states);
void SetMarqueeTimer(AppContext& ctx, std::uint32_t periodMs);
void StartScreenTimer(AppContext& ctx, std::uint32_t periodMs);
void StopScreenTimer(AppContext& ctx);
void PostExitCommand(AppContext& ctx);

}  // namespace vane
