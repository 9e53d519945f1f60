// The body sink: stores each block of a reply's body where its transfer's
// kind keeps it. Runs on the network thread under the network lock and
// touches only what its transfer owns or was handed when queued.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "download/transfer.h"

namespace vane {

// Largest page and picture the cache takes.
constexpr std::uint32_t kMaxPageBytes = 30720;
constexpr std::uint32_t kMaxPictureBytes = 512 * 1024;
// Where a page's bytes start in its cache file.
constexpr std::uint64_t kPageBytesOffset = 184;

// The header was accepted (fileName for file downloads, else empty):
// prepares the target before the first body byte. 0, or the code that ends
// the transfer.
std::uint8_t WriteReceivedData(TransferState& transfer, std::string_view fileName);
// Stores a block of the body at bytes done; the caller then counts it.
// 0, or the code that ends the transfer (9 or 11).
std::uint8_t WriteReceivedData(TransferState& transfer, std::span<const std::uint8_t> block);

// A resumed transfer fetches again the stored bytes before its resume point;
// true when those of this block equal what the file holds.
bool CheckResumeOverlap(File& file, const TransferState& transfer,
                        std::span<const std::uint8_t> block);

}  // namespace vane
