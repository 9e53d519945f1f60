/*
 * Checks the four-byte tag at a record's start and returns the bytes behind its head: a head of 6
 * over a 10-byte record leaves bytes 6 to 9.
 */
#include "course/sub_block.h"

namespace vane {

std::optional<std::span<const std::uint8_t>> FindSubBlock(std::span<const std::uint8_t> record) {
    if (record.size() < 4) return std::nullopt;
    const std::uint8_t head = record[0];
    if (head < 4 || head > record.size()) return std::nullopt;
    if (record[1] != ('M' | head) || record[2] != ('O' | head) || record[3] != ('R' | head))
        return std::nullopt;
    return record.subspan(head);
}

}  // namespace vane
