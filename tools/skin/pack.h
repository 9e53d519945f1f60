// Assembles a built-in resource pack: 16 items after a table of (offset,
// size) pairs, in index order without gaps.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/skin/layouts.h"
#include "tools/skin/text.h"

namespace vane::skin {

constexpr int kItemCount = 16;
constexpr std::size_t kFontTableSize = 33172;

// The items of a pack in index order, the font table as given; false with
// the reason in error when a picture cannot be made as the layout needs.
bool BuildItems(PackId pack, Fonts& fonts, std::span<const std::uint8_t> fontTable,
                std::vector<std::vector<std::uint8_t>>& items, std::string& error);

// Item count, table and items, little-endian.
std::vector<std::uint8_t> JoinPack(const std::vector<std::vector<std::uint8_t>>& items);

}  // namespace vane::skin
