// The demo server's background downloads: a courseware and a package from
// our writers under d/, the queue qelserve hands out (client/downloads.lst:
// one "path<TAB>display name" per line, UTF-8) and the download manager's
// page (also as client/downpage.jsp, which its links follow).
#pragma once

#include <filesystem>

namespace vane::qelgen {

bool WriteDemoDownloads(const std::filesystem::path& folder);

}  // namespace vane::qelgen
