// A 255-character line of mixed Chinese and English drawn with the system
// font, against filling the same text box with the raster (the floor of any
// drawing into that area).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/against_floor.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/system_font.h"

namespace vane {
namespace {

std::u16string MixedLine() {
    const std::u16string piece = u"Lesson 1 第一课：Good morning! 早上好。";
    std::u16string line;
    while (line.size() < 255) line += piece;
    line.resize(255);
    return line;
}

void MixedLineAgainstFill(benchmark::State& state) {
    const int height = static_cast<int>(state.range(0));
    auto engine = gfx::FontEngine::Create();
    auto font = engine ? engine->OpenFont(u"宋体", height) : nullptr;
    if (!font) {
        state.SkipWithError("no system font");
        return;
    }
    const std::u16string line = MixedLine();
    const int width = font->Extent(line).width;
    gfx::Surface surface(width, height);
    gfx::DeviceContext dc(&surface);
    const gfx::Rect box = surface.Bounds();
    font->DrawAt(dc, line, 0, 0, box);  // the glyphs are rendered once, then cached

    TimeAgainstFloor(
        state,
        [&] {
            font->DrawAt(dc, line, 0, 0, box);
            benchmark::DoNotOptimize(surface.pixels.data());
        },
        [&] {
            gfx::FillRect(dc, box, 0xFFFFFF);
            benchmark::DoNotOptimize(surface.pixels.data());
        });
    state.counters["width"] = width;
}
BENCHMARK(MixedLineAgainstFill)->Arg(12)->Arg(18);

}  // namespace
}  // namespace vane
