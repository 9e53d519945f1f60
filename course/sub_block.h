// The tagged sub-block inside variable-length records: byte 0 is the length L
// of its own head, bytes 1 to 3 the letters M, O and R each OR'ed with L; the
// payload starts at byte L.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace vane {

// The payload of the sub-block at the start of record: the rest of record
// behind the head. nullopt when the tag is missing or the head is shorter
// than its tag or longer than the record.
std::optional<std::span<const std::uint8_t>> FindSubBlock(std::span<const std::uint8_t> record);

}  // namespace vane
