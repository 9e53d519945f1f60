// qelserve's replies: the download manager's queries from its queue, and the
// files of a folder, with the background downloads paced so that one lasts
// long enough to be watched, left or interrupted.
#pragma once

#include <filesystem>
#include <string>

#include "tools/netserver/download_queue.h"
#include "tools/netserver/test_server.h"

namespace vane::netserver {

// The reply to a request for a file under root: the file's bytes (with
// Range), or 404 for a target that is not a readable regular file inside
// root: a folder, a missing file, a path leading out of root through ".."
// or a symbolic link.
ServedReply ServeFolderFile(const std::filesystem::path& root, const std::string& request);

// The reply qelserve gives: queue's answer to a query or report of the
// download manager, else the file; files under /d/ are sent at about
// 10 KB a second.
ServedReply ServeFolder(const std::filesystem::path& root, DownloadQueue& queue, const std::string& request);

}  // namespace vane::netserver
