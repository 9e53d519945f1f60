// A small HTTP server of our own for the download centre's tests, fuzz
// seeds, benchmark and demo: it listens on 127.0.0.1 only, records every
// request's bytes, and answers as its responder says, misbehaving on demand.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vane::netserver {

constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

// What the server sends for one request: the header text as written, then
// the body, perhaps cut or stalled part-way.
struct ServedReply {
    std::string header;
    std::string body;
    std::size_t cutAfter = kNoLimit;    // close after this many body bytes
    std::size_t stallAfter = kNoLimit;  // then send nothing more until the server stops
    std::size_t chunk = 0;              // body bytes per send (0: as much as fits)
    int chunkDelayMs = 0;               // pause between chunks
};

using Responder = std::function<ServedReply(const std::string& request)>;

// A reply header: status line, Content-Length, and the optional lines.
struct HeaderLines {
    int status = 200;
    std::optional<std::uint64_t> length;
    std::optional<std::string> contentRange;  // the text behind "Content-Range: "
    std::optional<std::string> fileName;      // an attachment's name
    std::string contentType = "application/octet-stream";
};
std::string WriteReplyHeader(const HeaderLines& lines);

// The target of a request's first line ("/a?b" of "GET /a?b HTTP/1.1").
std::string RequestTarget(const std::string& request);

// The resume offset of "Range:bytes=N-" in a request; nullopt without one.
std::optional<std::uint64_t> RequestedRangeStart(const std::string& request);

// The reply a plain file server gives for body: 200 with the whole, or 206
// with the rest from a Range, 416 for a Range past its end.
ServedReply ServeBody(const std::string& request, const std::string& body,
                      std::optional<std::string> fileName = std::nullopt);

class TestServer {
public:
    TestServer() = default;
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;
    ~TestServer() { Stop(); }

    // How long a connection may take to send its whole request; one that
    // takes longer is closed unanswered, so that no client holds a thread
    // for nothing.
    static constexpr int kRequestWaitMs = 5000;

    // Listens on 127.0.0.1 at port (0: any free one); the port, or 0 on failure.
    std::uint16_t Start(Responder responder, std::uint16_t port = 0, int requestWaitMs = kRequestWaitMs);
    // Stops serving; stalled replies end, every connection is closed.
    void Stop();
    std::vector<std::string> Requests();
    // Connections accepted whose client has not closed its end.
    std::size_t OpenConnections();
    std::uint16_t Port() const { return port_; }

private:
    // One client's thread; finished is set as the thread's last step, so a
    // finished one is joined at once.
    struct Connection {
        std::thread thread;
        std::atomic<bool> finished = false;
    };

    void Accept();
    void JoinFinished();
    void Serve(int connection);
    std::string ReadRequest(int connection);
    bool Pause(int ms);  // false when the server stops meanwhile

    Responder responder_;
    int requestWaitMs_ = kRequestWaitMs;
    std::uint16_t port_ = 0;
    int listener_ = -1;
    int stopEvent_ = -1;
    std::atomic<bool> stopping_ = false;
    std::thread acceptor_;
    std::mutex mutex_;
    std::list<Connection> connections_;  // the acceptor's, and Stop's once it has ended
    std::vector<std::string> requests_;
    std::vector<int> served_;  // connections accepted and not yet closed here
};

}  // namespace vane::netserver
