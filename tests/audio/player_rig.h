// A wave player on the headless device with a record of its notifications.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <vector>

#include "audio/global_player.h"
#include "audio/wave_player.h"
#include "platform/headless/null_wave_out.h"

namespace vane::testing {

struct Posted {
    std::uint32_t code = 0;
    std::uint32_t positionMs = 0;
    std::uint32_t generation = 0;
    bool operator==(const Posted&) const = default;
};

inline void PrintTo(const Posted& p, std::ostream* out) {
    *out << "{code " << p.code << ", " << p.positionMs << " ms, generation " << p.generation << "}";
}

class PlayerRig {
public:
    explicit PlayerRig(headless::NullWaveOutOptions options = {}) {
        auto output = std::make_unique<headless::NullWaveOut>(options);
        device = output.get();
        player = std::make_unique<WavePlayer>(kGlobalPlayerBuffers, std::move(output),
                                              [this](std::uint32_t code, std::uint32_t position, std::uint32_t generation) {
                                                  std::lock_guard lock(mutex_);
                                                  posts_.push_back({code, position, generation});
                                              });
    }

    std::vector<Posted> Posts() {
        std::lock_guard lock(mutex_);
        return posts_;
    }
    // Plays every buffer the device holds, one by one, until it runs dry.
    void PlayOut() {
        while (device->Complete(1) == 1) {
        }
    }

private:
    std::mutex mutex_;
    std::vector<Posted> posts_;

public:
    headless::NullWaveOut* device = nullptr;  // owned by the player
    std::unique_ptr<WavePlayer> player;       // last: stopped before the record goes
};

}  // namespace vane::testing
