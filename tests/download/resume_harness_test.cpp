// Resume against a server that cuts connections at random points and now and
// then lies in its headers: a clip fetched again and again until it is
// complete ends byte-identical, and no attempt reports a partial clip
// complete. The server is our own on 127.0.0.1; VANE_RESUME_SERVER=HOST:PORT
// points the harness at another one instead, which must serve
// VANE_RESUME_TARGET (default /clip.mp3) with the bytes of the local file
// VANE_RESUME_EXPECTED.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "download/requests.h"
#include "tests/download/net_rig.h"

namespace vane {
namespace {

using testing::CentreRig;

constexpr int kAttempts = 80;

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

// Our own unreliable server: the first reply and every other one after it,
// at random, is cut at a random point; every fifth claims a longer body
// than it sends.
netserver::Responder Unreliable(const std::string& clip, std::uint32_t seed) {
    auto random = std::make_shared<std::mt19937>(seed);
    auto replies = std::make_shared<int>(0);
    return [clip, random, replies](const std::string& request) {
        netserver::ServedReply reply = netserver::ServeBody(request, clip);
        if (reply.body.empty()) return reply;
        ++*replies;
        if (*replies == 1 || (*random)() % 2 == 0) reply.cutAfter = (*random)() % reply.body.size();
        if (*replies % 5 == 0) {
            const std::size_t at = reply.header.find("Content-Length:");
            const std::size_t digits = reply.header.find_first_of("0123456789", at);
            if (at != std::string::npos && digits != std::string::npos)
                reply.header.insert(digits, "9");  // a length far beyond the body
        }
        return reply;
    };
}

class ResumeHarness : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(ResumeHarness, EveryFinishedClipIsWholeAndNoPartOneIsReportedComplete) {
    const std::string external = EnvOr("VANE_RESUME_SERVER", "");
    const std::string target = EnvOr("VANE_RESUME_TARGET", "/clip.mp3");
    const std::string clip =
        external.empty() ? ClipOf(20000) : ReadWhole(EnvOr("VANE_RESUME_EXPECTED", ""));
    ASSERT_FALSE(clip.empty()) << "VANE_RESUME_EXPECTED names no file with bytes";
    CentreRig rig(Unreliable(clip, GetParam()));
    DownloadWork& work = rig.Work();
    if (!external.empty()) {
        work.client.addresses = ServerAddresses{"", external};
        ASSERT_TRUE(ResolveServer(work.client)) << external;
    }

    bool complete = false;
    for (int attempt = 0; attempt < kAttempts && !complete; ++attempt) {
        ASSERT_TRUE(SendRequest(rig.net.device.ctx, target, {}, kRequestClip, 0));
        ASSERT_TRUE(rig.Run(work.clipTransfer));
        const std::vector<int> codes = rig.net.Codes(work.clipTransfer);
        ASSERT_FALSE(codes.empty());
        work.clip.total = work.clipTransfer.total;
        work.clip.received = work.clipTransfer.bytesDone;
        complete = codes.back() == kEventComplete;
        if (complete) {
            const auto stored = testing::ReadHostFile(rig.HostPath("clip0.mp3"));
            ASSERT_EQ(std::string(stored.begin(), stored.end()), clip) << "attempt " << attempt;
        } else {
            EXPECT_LT(work.clip.received, clip.size()) << "attempt " << attempt;
        }
    }
    EXPECT_TRUE(complete) << "not complete after " << kAttempts << " attempts";
    if (external.empty()) {
        const std::vector<std::string> requests = rig.net.server.Requests();
        ASSERT_GE(requests.size(), 2u);
        EXPECT_NE(requests[1].find("Range:bytes="), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ResumeHarness, ::testing::Values(1u, 2u, 3u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace vane
