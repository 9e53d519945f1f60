// The wave-output player shared by every screen, constructed by main().
#pragma once

namespace vane {

struct GlobalPlayer {
    static constexpr int kBufferCount = 50;
};

}  // namespace vane
