// The keys of the handheld that a desktop keyboard has.
#pragma once

#include <cstdint>
#include <optional>

namespace vane::qt {

// The virtual key of a Qt key; nullopt for keys the handheld does not have.
std::optional<std::uint32_t> VirtualKey(int qtKey);

}  // namespace vane::qt
