// Times an operation against its floor (the cheapest way to touch the same
// memory) in one loop, alternating, so both see the same machine state; the
// "ratio" counter is the operation's time over the floor's.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace vane {

// The time each side took over all iterations.
struct FloorTimes {
    std::chrono::steady_clock::duration measured{};
    std::chrono::steady_clock::duration floor{};
};

template <typename Measured, typename Floor>
FloorTimes TimeAgainstFloor(benchmark::State& state, Measured measured, Floor floor) {
    using Clock = std::chrono::steady_clock;
    Clock::duration measuredTime{};
    Clock::duration floorTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        measured();
        benchmark::ClobberMemory();
        const auto middle = Clock::now();
        floor();
        benchmark::ClobberMemory();
        measuredTime += middle - start;
        floorTime += Clock::now() - middle;
    }
    state.counters["ratio"] =
        static_cast<double>(measuredTime.count()) / static_cast<double>(floorTime.count());
    return {measuredTime, floorTime};
}

}  // namespace vane
