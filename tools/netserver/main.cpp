// qelserve: serves the files of a folder on 127.0.0.1 for the download
// centre, with Range, until interrupted. The download manager's queries
// are answered from the queue in client/downloads.lst ("path<TAB>name" per
// line, UTF-8), when there is one. Files under /d/ (the background
// downloads) are sent at about 10 KB a second, so that a download lasts long
// enough to be watched, left for other screens, or interrupted and resumed.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/utf8.h"
#include "tools/netserver/download_queue.h"
#include "tools/netserver/test_server.h"

namespace {

constexpr std::size_t kPacedChunk = 1024;
constexpr int kPacedDelayMs = 100;

bool IsBackgroundDownload(const std::string& request) { return request.find(" /d/") != std::string::npos; }

std::string Served(const std::filesystem::path& root, const std::string& request) {
    const std::size_t start = request.find(' ') + 1;
    const std::size_t end = request.find_first_of("? ", start);
    std::string path = request.substr(start, end - start);
    if (path.find("..") != std::string::npos || path.empty() || path[0] != '/') return {};
    std::ifstream file(root / path.substr(1), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::vector<vane::netserver::QueuedDownload> ReadQueue(const std::filesystem::path& root) {
    std::vector<vane::netserver::QueuedDownload> queue;
    std::ifstream list(root / "client" / "downloads.lst", std::ios::binary);
    std::string line;
    while (std::getline(list, line)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        queue.push_back({line.substr(0, tab), vane::Utf8ToUtf16(line.substr(tab + 1)).value_or(u"")});
    }
    return queue;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qelserve FOLDER PORT\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    vane::netserver::TestServer server;
    const int port = std::atoi(argv[2]);
    vane::netserver::DownloadQueue queue(ReadQueue(root));
    if (server.Start([&](const std::string& request) {
            if (const std::optional<std::string> answer = queue.Answer(request))
                return vane::netserver::ServeBody(request, *answer);
            vane::netserver::ServedReply reply = vane::netserver::ServeBody(request, Served(root, request));
            if (IsBackgroundDownload(request)) {
                reply.chunk = kPacedChunk;
                reply.chunkDelayMs = kPacedDelayMs;
            }
            return reply;
        }, static_cast<std::uint16_t>(port)) == 0) {
        std::fprintf(stderr, "qelserve: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("serving %s on 127.0.0.1:%u\n", argv[1], server.Port());
    std::fflush(stdout);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    int signal = 0;
    sigwait(&signals, &signal);
    return 0;
}
