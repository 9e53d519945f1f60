// Resume against a server that cuts connections at random points and lies
// in its headers: a clip fetched again and again through the download
// centre's clip link handling, until it is complete, ends byte-identical;
// after every attempt the clip record says what the file truly holds, the
// next request resumes from it, and no attempt reports a partial clip
// complete. The server is our own on 127.0.0.1; VANE_RESUME_SERVER=HOST:PORT
// points the harness at another one instead, which must serve
// VANE_RESUME_TARGET (default /clip.mp3) with the bytes of the local file
// VANE_RESUME_EXPECTED.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "download/requests.h"
#include "tests/download/net_rig.h"

namespace vane {
namespace {

using testing::CentreRig;

constexpr int kAttempts = 120;

std::string EnvOr(const char* name, std::string fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::string(value) : fallback;
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ClipOf(std::size_t size) {
    std::string bytes(size, '\0');
    std::mt19937 random(7);
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

void InsertBefore(std::string& header, const std::string& line, const std::string& field) {
    const std::size_t at = header.find("\r\n" + field);
    if (at != std::string::npos) header.insert(at + 2, line);
}

// Our own hostile server. The first reply and, at random, half of the
// others are cut at a random point; each later reply may also carry a decoy
// length line, a second length line that disagrees, a length far beyond the
// body, a range that starts elsewhere, the whole body in answer to a range,
// or a gateway notice in place of the reply. The third reply, fresh after the
// second answered its range with the whole clip, and at random others
// announce more than the clip and send it whole: the client then holds the
// whole clip without being told that it is complete.
netserver::Responder Hostile(const std::string& clip, std::uint32_t seed) {
    auto random = std::make_shared<std::mt19937>(seed);
    auto replies = std::make_shared<int>(0);
    return [clip, random, replies](const std::string& request) {
        // The first reply tells the truth and is cut well inside the clip.
        const int number = ++*replies;
        const bool first = number == 1;
        const std::uint32_t lie = first ? 0 : number == 2 ? 1 : number == 3 ? 7 : (*random)() % 9;
        if (lie == 1 && netserver::RequestedRangeStart(request))
            return netserver::ServeBody("GET / HTTP/1.1\r\n\r\n", clip);  // whole, not the range
        if (lie == 7) {
            // The whole clip under a length beyond it.
            netserver::ServedReply reply = netserver::ServeBody("GET / HTTP/1.1\r\n\r\n", clip);
            const std::size_t at = reply.header.find("Content-Length: ");
            reply.header.insert(at + 16, "1");
            return reply;
        }
        netserver::ServedReply reply = netserver::ServeBody(request, clip);
        if (reply.body.empty()) return reply;
        if (first) reply.cutAfter = 1000 + (*random)() % (reply.body.size() - 2000);
        else if ((*random)() % 2 == 0) reply.cutAfter = (*random)() % reply.body.size();
        switch (lie) {
        case 2:
            InsertBefore(reply.header, "X-Content-Length: 10\r\n", "Content-Length:");
            break;
        case 3:
            InsertBefore(reply.header, "Content-Length: 10\r\n", "Connection:");
            break;
        case 4: {
            const std::size_t at = reply.header.find("Content-Length: ");
            if (at != std::string::npos) reply.header.insert(at + 16, "9");  // far beyond the body
            break;
        }
        case 5: {
            const std::size_t at = reply.header.find("Content-Range: bytes ");
            if (at != std::string::npos) reply.header.insert(at + 21, "1");  // starts elsewhere
            break;
        }
        case 6:
            InsertBefore(reply.header, "Content-Type: text/vnd.wap.wml\r\n", "Content-Length:");
            break;
        default:
            break;
        }
        return reply;
    };
}

class ResumeHarness : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(ResumeHarness, EveryFinishedClipIsWholeAndEveryCutOneResumesFromWhatIsStored) {
    const std::string external = EnvOr("VANE_RESUME_SERVER", "");
    const std::string target = EnvOr("VANE_RESUME_TARGET", "/clip.mp3");
    const std::string clip =
        external.empty() ? ClipOf(20000) : ReadWhole(EnvOr("VANE_RESUME_EXPECTED", ""));
    ASSERT_FALSE(clip.empty()) << "VANE_RESUME_EXPECTED names no file with bytes";
    CentreRig rig(Hostile(clip, GetParam()));
    DownloadWork& work = rig.Work();
    if (!external.empty()) {
        work.client.addresses = ServerAddresses{"", external};
        ASSERT_TRUE(ResolveServer(work.client)) << external;
    }
    rig.EnterCentre();

    bool complete = false;
    int resumes = 0;
    int wholeButNotComplete = 0;  // attempts that stored the whole clip under a larger length
    for (int attempt = 0; attempt < kAttempts && !complete; ++attempt) {
        // What the record says is stored decides the request.
        const std::uint32_t received = work.clip.received;
        const bool resume = received > 256 && received < work.clip.total;
        const std::size_t before = rig.net.server.Requests().size();
        ASSERT_TRUE(SendRequest(rig.net.device.ctx, target, {}, kRequestClip, 0));
        ASSERT_TRUE(rig.Run(work.clipTransfer));
        const std::vector<int> codes = rig.Deliver(work.clipTransfer);
        ASSERT_FALSE(codes.empty());
        if (external.empty()) {
            const std::vector<std::string> requests = rig.net.server.Requests();
            ASSERT_GT(requests.size(), before);
            const std::string range = "\r\nRange:bytes=" + std::to_string(received - 256) + "-\r\n";
            EXPECT_EQ(requests[before].find(resume ? range : "Range:") != std::string::npos, resume)
                << "attempt " << attempt << " with " << received << " bytes stored";
        }
        resumes += resume ? 1 : 0;
        complete = codes.back() == kEventComplete;
        const auto stored = testing::ReadHostFile(rig.HostPath("clip0.mp3"));
        const std::string bytes(stored.begin(), stored.end());
        if (complete) {
            ASSERT_EQ(bytes, clip) << "attempt " << attempt;
            EXPECT_EQ(work.clip.state, 1);
        } else {
            // The record never claims more than the file holds, and what it
            // vouches for is the clip's own beginning.
            ASSERT_LE(work.clip.received, bytes.size()) << "attempt " << attempt;
            ASSERT_LE(work.clip.received, clip.size()) << "attempt " << attempt;
            ASSERT_EQ(bytes.substr(0, work.clip.received), clip.substr(0, work.clip.received))
                << "attempt " << attempt;
            // A part worth keeping is resumed by the next attempt, not fetched again.
            if (work.clip.received > 256) {
                ASSERT_LT(work.clip.received, work.clip.total) << "attempt " << attempt;
            }
            wholeButNotComplete += work.clip.received == clip.size() ? 1 : 0;
            EXPECT_EQ(work.pageView.message.text, u"网络错误!请稍候再试!");
        }
    }
    EXPECT_TRUE(complete) << "not complete after " << kAttempts << " attempts";
    if (external.empty()) {
        EXPECT_GT(resumes, 0);
        EXPECT_GT(wholeButNotComplete, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ResumeHarness, ::testing::Values(1u, 2u, 3u, 4u, 5u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace vane
