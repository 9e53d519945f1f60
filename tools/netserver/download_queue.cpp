/*
 * Answers the download manager's requests from a queue guarded by a mutex. Answer reads the
 * request target. A predown or errdown report that names the front entry's path drops that entry.
 * The reply is then the new front entry, or "none" when the queue is empty.
 */
#include "tools/netserver/download_queue.h"

#include "tools/netserver/test_server.h"

namespace vane::netserver {
namespace {

constexpr std::string_view kManager = "/client/downmag.jsp";

}  // namespace

std::string NextDownloadReply(const QueuedDownload& download) {
    if (download.displayName.empty()) return download.path;
    std::string name;
    for (const char16_t c : download.displayName) {
        // Each UTF-16 unit goes out low byte first, then high byte. For example, "A" (U+0041) adds
        // 'A' then a zero byte, so len always counts two bytes per unit.
        name += static_cast<char>(c & 0xFF);
        name += static_cast<char>(c >> 8);
    }
    return download.path + "&len=" + std::to_string(name.size()) + "&name=" + name;
}

std::optional<std::string> DownloadQueue::Answer(const std::string& request) {
    const std::string target = RequestTarget(request);
    if (!target.starts_with(kManager)) return std::nullopt;
    if (target.find("action=preurl") != std::string::npos) return std::nullopt;
    std::lock_guard guard(mutex_);
    const std::size_t report = target.find("&url=");
    const bool reported = target.find("action=predown") != std::string::npos ||
                          target.find("action=errdown") != std::string::npos;
    // Only a report whose url equals the front path removes an entry. A report naming any other
    // path leaves the queue alone, and the same front entry is named again.
    if (reported && report != std::string::npos && !downloads_.empty() &&
        target.substr(report + 5) == downloads_.front().path) {
        downloads_.erase(downloads_.begin());
    }
    if (downloads_.empty()) return "none";
    return NextDownloadReply(downloads_.front());
}

}  // namespace vane::netserver
