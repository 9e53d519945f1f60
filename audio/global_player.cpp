/*
 * Creates the application's single wave player, with its notifications turned into events on the
 * host's queue, and destroys it.
 */
#include "audio/global_player.h"

#include "core/app_context.h"

namespace vane {

void ConstructGlobalPlayer(AppContext& ctx) {
    Host* host = ctx.host;
    ctx.globalPlayer = std::make_unique<WavePlayer>(
        kGlobalPlayerBuffers, host->CreateWaveOut(),
        [host](std::uint32_t code, std::uint32_t positionMs, std::uint32_t generation) {
            UiEvent event;
            event.kind = UiEventKind::AudioNotify;
            event.a = code;
            event.b = positionMs;
            event.stamp = generation;
            host->PostEvent(std::move(event));
        });
}

void DestroyGlobalPlayer(AppContext& ctx) { ctx.globalPlayer.reset(); }

}  // namespace vane
