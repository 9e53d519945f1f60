// The largest page the courseware server may send, with its pictures, and a
// page cache file as the program writes it: what the page readers' seeds and
// the whole-program target's server and stored files are made of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "download/page_cache.h"

namespace vane::fuzz {

using Bytes = std::vector<std::uint8_t>;

// The URL of the full page's link n.
std::string FullPageLink(int n);

// The largest page there is: 30,720 bytes, five pictures and more lines
// than the 210 a page view holds, each a link with a long URL, padded to
// the limit.
const Bytes& FullPage();

// The full page's picture i (0 to 4), each of its own size.
Bytes FullPagePicture(std::size_t i);

// t.N as the program writes it: header, slot, page, then each picture at
// its place, behind the page and the totals the header gives the ones
// before it.
Bytes CacheFileBytes(const PageFileHeader& header, const PageCacheSlot& slot, std::span<const std::uint8_t> page,
                     const std::vector<Bytes>& pictures);

}  // namespace vane::fuzz
