// The courseware server's side of the background download: a queue of files
// to fetch. A query ("/client/downmag.jsp" without an action) is answered
// with the first file's path and display name; a report of success or
// failure for that file takes it off the queue and names the next one.
// "none" says that nothing is left.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vane::netserver {

struct QueuedDownload {
    std::string path;             // the URL path the player fetches
    std::u16string displayName;   // what it shows while fetching
};

// The reply that names a download: the path, then "&len=", the name's byte
// count, "&name=" and the name in UTF-16LE; the path alone without a name.
std::string NextDownloadReply(const QueuedDownload& download);

class DownloadQueue {
public:
    explicit DownloadQueue(std::vector<QueuedDownload> downloads) : downloads_(std::move(downloads)) {}
    // The answer to a request of the download manager's queries and reports;
    // nullopt for any other request (the manager's page among them).
    std::optional<std::string> Answer(const std::string& request);

private:
    std::mutex mutex_;
    std::vector<QueuedDownload> downloads_;
};

}  // namespace vane::netserver
