// The demo server's pages: compiled pages and replies under a folder that
// qelserve serves, with the home page at client/localize.jsp.
#pragma once

#include <filesystem>
#include <string_view>

#include "tools/qelgen/byte_writer.h"

namespace vane::qelgen {

bool WriteDemoPages(const std::filesystem::path& folder);
// A server action's reply as the demo server sends it: UTF-16LE text
// without a byte-order mark.
Bytes ActionReply(std::u16string_view text);

}  // namespace vane::qelgen
