// A stretch of a courseware's companion audio, in milliseconds of the source.
#pragma once

#include <cstdint>

namespace vane {

struct AudioRange {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
};

}  // namespace vane
