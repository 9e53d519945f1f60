// The demo server's pages: compiled pages and replies under a folder that
// qelserve serves, with the home page at client/localize.jsp.
#pragma once

#include <filesystem>

namespace vane::qelgen {

bool WriteDemoPages(const std::filesystem::path& folder);

}  // namespace vane::qelgen
