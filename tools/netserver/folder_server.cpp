/*
 * Maps request targets to files under a root folder and wraps them in replies. ServeFolder asks
 * the download queue first and otherwise falls back to ServeFolderFile. That function resolves the
 * path with links followed, reads a regular file whole and hands it to ServeBody for Range
 * handling. Targets under /d/ are then marked for paced sending.
 */
#include "tools/netserver/folder_server.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <system_error>

namespace vane::netserver {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPacedChunk = 1024;
constexpr int kPacedDelayMs = 100;

// The file a request path names under root, with every link followed; none
// when it does not exist or lies outside root.
std::optional<fs::path> FileInside(const fs::path& root, const std::string& path) {
    // The leading '/' is stripped below so that base / path appends to base; an absolute
    // right-hand path would replace base entirely.
    if (path.empty() || path.front() != '/') return std::nullopt;
    std::error_code error;
    const fs::path base = fs::canonical(root, error);
    if (error) return std::nullopt;
    fs::path file = fs::canonical(base / path.substr(1), error);
    if (error) return std::nullopt;
    // Compares path elements, not characters. File counts as inside only when every element of
    // base leads it, so "/srv/ab" is not inside "/srv/a".
    if (std::mismatch(base.begin(), base.end(), file.begin(), file.end()).first != base.end()) return std::nullopt;
    return file;
}

// A regular file's bytes; none when it is something else or a read fails.
std::optional<std::string> ReadRegularFile(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) return std::nullopt;
    std::string bytes;
    char block[64 * 1024];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, in.get())) > 0;) bytes.append(block, got);
    if (std::ferror(in.get())) return std::nullopt;
    return bytes;
}

}  // namespace

ServedReply ServeFolderFile(const fs::path& root, const std::string& request) {
    const std::string target = RequestTarget(request);
    // The query string is cut off before lookup. For example, "/d/x.zip?t=1" looks up "/d/x.zip".
    const std::optional<fs::path> file = FileInside(root, target.substr(0, target.find('?')));
    const std::optional<std::string> bytes = file ? ReadRegularFile(*file) : std::nullopt;
    if (!bytes) {
        HeaderLines lines;
        lines.status = 404;
        lines.length = 0;
        return {WriteReplyHeader(lines), {}};
    }
    return ServeBody(request, *bytes);
}

ServedReply ServeFolder(const fs::path& root, DownloadQueue& queue, const std::string& request) {
    if (const std::optional<std::string> answer = queue.Answer(request)) return ServeBody(request, *answer);
    ServedReply reply = ServeFolderFile(root, request);
    // 1024 bytes every 100 ms gives about 10 KB a second. A 404 reply gets the same settings, but
    // its body is empty.
    if (RequestTarget(request).starts_with("/d/")) {
        reply.chunk = kPacedChunk;
        reply.chunkDelayMs = kPacedDelayMs;
    }
    return reply;
}

}  // namespace vane::netserver
