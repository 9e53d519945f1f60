// qelserve: serves the files of a folder on 127.0.0.1 for the download
// centre, with Range, until interrupted. The download manager's queries
// are answered from the queue in client/downloads.lst ("path<TAB>name" per
// line, UTF-8), when there is one.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/utf8.h"
#include "tools/netserver/folder_server.h"

namespace {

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
    if (server.Start([&](const std::string& request) { return vane::netserver::ServeFolder(root, queue, request); },
                     static_cast<std::uint16_t>(port)) == 0) {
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
