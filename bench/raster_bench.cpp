// The raster's full-screen fill and back-buffer copy at the VGA profile size,
// each against the memory floor (memset / memcpy of the same bytes).

#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/against_floor.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/surface.h"
#include "profiles/screen_profile.h"

namespace vane {
namespace {

const ScreenProfile& Vga() { return GetProfile(ProfileId::Vga); }

// Both run in the same loop; the bytes counted are those of the two.
template <typename Raster, typename Floor>
void AgainstFloor(benchmark::State& state, std::size_t bytes, Raster raster, Floor floor) {
    TimeAgainstFloor(state, raster, floor);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 2 * bytes));
}

void FullScreenFill(benchmark::State& state) {
    gfx::Surface screen(Vga().screenWidth, Vga().screenHeight);
    gfx::DeviceContext dc(&screen);
    const std::size_t bytes = screen.pixels.size() * sizeof(gfx::Pixel);
    constexpr gfx::Colour kColour = 0x123456;
    AgainstFloor(
        state, bytes,
        [&] {
            gfx::FillRect(dc, screen.Bounds(), kColour);
            benchmark::DoNotOptimize(screen.pixels.data());
        },
        [&] {
            std::memset(screen.pixels.data(), 0x5A, bytes);
            benchmark::DoNotOptimize(screen.pixels.data());
        });
}
BENCHMARK(FullScreenFill);

void BackBufferCopy(benchmark::State& state) {
    gfx::Surface backBuffer(Vga().screenWidth, Vga().screenHeight);
    gfx::Surface screen(Vga().screenWidth, Vga().screenHeight);
    gfx::FillRect(backBuffer, backBuffer.Bounds(), 0x654321);
    gfx::DeviceContext dc(&screen);
    const std::size_t bytes = screen.pixels.size() * sizeof(gfx::Pixel);
    AgainstFloor(
        state, bytes,
        [&] {
            gfx::CopyRect(dc, 0, 0, backBuffer, backBuffer.Bounds());
            benchmark::DoNotOptimize(screen.pixels.data());
        },
        [&] {
            std::memcpy(screen.pixels.data(), backBuffer.pixels.data(), bytes);
            benchmark::DoNotOptimize(screen.pixels.data());
        });
}
BENCHMARK(BackBufferCopy);

}  // namespace
}  // namespace vane
