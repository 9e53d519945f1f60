// A 100 MiB clip over loopback from our server: the network client (thread,
// poll, body sink into the download-centre folder) against a plain blocking
// download of the same URL into a file, alternating in one loop.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "bench/against_floor.h"
#include "core/app_context.h"
#include "core/settings.h"
#include "download/download_work.h"
#include "download/requests.h"
#include "platform/headless/headless_host.h"
#include "platform/posix/posix_files.h"
#include "tools/netserver/test_server.h"

namespace vane {
namespace {

// 100 × 1,048,576 = 104,857,600 bytes; the client side is checked against this exact count.
constexpr std::size_t kClipBytes = 100u << 20;

// The reference: one blocking socket, 64 KiB reads, written to a file.
void PlainDownload(std::uint16_t port, const std::filesystem::path& path) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
    // The path and userid match those used for the client below. "Connection: close" makes the
    // server end the stream, so recv returning 0 ends the loop.
    const std::string request = "GET /c/1.mp3?userid=u HTTP/1.1\r\nHost:x\r\nConnection: close\r\n\r\n";
    if (::send(fd, request.data(), request.size(), 0) < 0) std::abort();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string header;
    static char block[64 * 1024];
    bool inBody = false;
    for (;;) {
        const ssize_t got = ::recv(fd, block, sizeof block, 0);
        if (got <= 0) break;
        if (inBody) {
            out.write(block, got);
            continue;
        }
        // Header bytes are collected until the blank line. Whatever follows it in the same read is
        // already body; for example, a 65,536-byte read with a 100-byte header writes 65,436 body
        // bytes.
        header.append(block, static_cast<std::size_t>(got));
        const std::size_t end = header.find("\r\n\r\n");
        if (end == std::string::npos) continue;
        inBody = true;
        out.write(header.data() + end + 4, static_cast<std::streamsize>(header.size() - end - 4));
    }
    ::close(fd);
}

void BM_ClipOverLoopback(benchmark::State& state) {
    const std::string clip(kClipBytes, 'c');
    netserver::TestServer server;
    // Every request is answered with the same clip.
    const std::uint16_t port = server.Start(
        [&](const std::string& request) { return netserver::ServeBody(request, clip); });
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("vane-bench-net-" + std::to_string(::getpid()));
    // The qelnet folder must exist before the download work is pointed at it.
    std::filesystem::create_directories(root / "My Documents" / "qelnet");
    posix::PosixFileSystem files(posix::DevicePathMap(posix::DeviceRoots{root, {}}));
    headless::HeadlessHost host(files);
    AppContext ctx;
    ctx.host = &host;
    Settings settings;
    const std::string address = "127.0.0.1:" + std::to_string(port);
    // The address is ASCII, so widening each byte gives the UTF-16 setting.
    settings.values["CoursewareServerHost"] = std::u16string(address.begin(), address.end());
    DownloadWork& work = DownloadWorkFor(ctx, u"\\My Documents\\qelnet\\");
    work.userId = "u";
    if (!StartNetwork(work.client, host, settings)) std::abort();

    TimeAgainstFloor(
        state,
        [&] {
            // A fresh clip record each iteration, so no state carries over from the previous
            // transfer.
            work.clip = ClipRecord{};
            if (!SendRequest(ctx, "/c/1.mp3", {}, kRequestClip, 0)) std::abort();
            // The UI thread's share: waiting for the transfer to close.
            for (;;) {
                {
                    // The phase is read under the client's lock because the network thread changes
                    // it.
                    std::lock_guard guard(work.client.lock);
                    if (work.clipTransfer.phase == kPhaseIdle) break;
                }
                // Polling at 200 µs can add up to that much to each timed transfer.
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            if (work.clipTransfer.bytesDone != kClipBytes) std::abort();
            // Messages the network thread posted during the transfer are handled here, inside the
            // timed side.
            host.PumpPosted();
        },
        [&] { PlainDownload(port, root / "plain.bin"); });
    // The network thread is stopped before the download work is released and the folder is
    // removed.
    StopNetwork(work.client);
    ctx.downloadWork.reset();
    std::filesystem::remove_all(root);
}
// Each iteration moves the clip twice, about 200 MiB, so the count is kept small.
BENCHMARK(BM_ClipOverLoopback)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace vane
