#include "download/requests.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/file_io.h"
#include "download/download_work.h"
#include "download/page_cache.h"
#include "tests/download/net_rig.h"

namespace vane {
namespace {

using testing::CentreRig;
using testing::NetRig;
using testing::kFolder;

netserver::Responder Serving(const std::string& body) {
    return [body](const std::string& request) { return netserver::ServeBody(request, body); };
}

struct TargetCase {
    const char* name;
    std::string url;
    std::u16string text;
    std::uint8_t kind;
    int argument;
    std::string target;
};

class RequestTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(RequestTargetTest, Target) {
    const TargetCase& c = GetParam();
    CentreRig rig(Serving("x"));
    // A download is the background download task's.
    if (c.kind == kRequestDownload) {
        ASSERT_NE(LoadDownloadTask(rig.net.device.ctx, nullptr), nullptr);
    }
    ASSERT_TRUE(SendRequest(rig.net.device.ctx, c.url, c.text, c.kind, c.argument));
    const TransferState& transfer =
        c.kind == kRequestClip ? rig.Work().clipTransfer
        : (c.kind == kRequestReport || c.kind == kRequestDownload) ? rig.Work().taskTransfer
                                                                   : rig.Work().pageTransfer;
    EXPECT_EQ(rig.Target(transfer), c.target);
}

const TargetCase kTargets[] = {
    {"LinkWithoutQuery", "/p/a.jsp", u"", kRequestPage, 0, "/p/a.jsp?userid=u42"},
    {"LinkWithQuery", "/p/a.jsp?x=1", u"", kRequestPage, 0, "/p/a.jsp?x=1&userid=u42"},
    {"InputAny", "/s", u"ab 1", kRequestPage, 5, "/s?userid=u42&connAny=ab!20001"},
    {"InputCjk", "/s", u"\u4E2D", kRequestPage, 2, "/s?userid=u42&connNum=!2D4E"},
    {"Action", "/c/x y", u"", kRequestAction, 0, "/client/action.jsp?userid=u42&url=/c/x%20y"},
    {"Manager", "/p", u"", kRequestAction, 1, "/client/downmag.jsp?userid=u42&action=preurl&url=/p"},
    {"Query", "/f.qep", u"", kRequestReport, 0, "/client/downmag.jsp?userid=u42"},
    {"Success", "/f.qep", u"", kRequestReport, 1, "/client/downmag.jsp?userid=u42&action=predown&url=/f.qep"},
    {"Failure", "/f.qep", u"", kRequestReport, -1, "/client/downmag.jsp?userid=u42&action=errdown&url=/f.qep"},
    {"Download", "/d/f.qep", u"", kRequestDownload, 0, "/d/f.qep"},
    {"Clip", "/c/1.mp3", u"", kRequestClip, 0, "/c/1.mp3?userid=u42"},
    {"Injection", "/p\r\nX: 1", u"", kRequestPage, 0, "/p%0D%0AX:%201?userid=u42"},
    // A '#' would end the target for the server: the rest, user id included, would be lost.
    {"FragmentInLink", "/p/a.jsp?x=1#top", u"", kRequestPage, 0, "/p/a.jsp?x=1%23top&userid=u42"},
    {"FragmentInClip", "/c/a#1.mp3", u"", kRequestClip, 0, "/c/a%231.mp3?userid=u42"},
    {"FragmentInDownload", "/d/f#1.qep", u"", kRequestDownload, 0, "/d/f%231.qep"},
    {"FragmentInReport", "/d/f#1.qep", u"", kRequestReport, 1,
     "/client/downmag.jsp?userid=u42&action=predown&url=/d/f%231.qep"},
};
INSTANTIATE_TEST_SUITE_P(Targets, RequestTargetTest, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedRequestCase {
    const char* name;
    std::string url;
    std::uint8_t kind;
    int argument;
    bool withTask;
};

class RefusedRequestTest : public ::testing::TestWithParam<RefusedRequestCase> {};

TEST_P(RefusedRequestTest, QueuesNothing) {
    const RefusedRequestCase& c = GetParam();
    CentreRig rig(Serving("x"));
    if (c.withTask) {
        ASSERT_NE(LoadDownloadTask(rig.net.device.ctx, nullptr), nullptr);
    }
    EXPECT_FALSE(SendRequest(rig.net.device.ctx, c.url, u"", c.kind, c.argument));
    EXPECT_EQ(rig.Work().pageTransfer.phase, kPhaseIdle);
    EXPECT_EQ(rig.Work().clipTransfer.phase, kPhaseIdle);
    EXPECT_EQ(rig.Work().taskTransfer.phase, kPhaseIdle);
    if (c.withTask) {
        EXPECT_FALSE(rig.Work().task->record.inProgress);
    }
}

const RefusedRequestCase kRefusedRequests[] = {
    {"DownloadWithoutTask", "/d/f.qep", kRequestDownload, 0, false},
    {"DownloadOfAWholeAddress", "http://h/d/f.qep", kRequestDownload, 0, true},
    {"PictureWithoutAShownPage", "/a.png", kRequestPicture, 0, false},
    {"UnknownKind", "/p", 7, 0, false},
    {"TargetPastTheBuffer", "/" + std::string(kTransferBufferSize, 'a'), kRequestReport, 1, false},
};
INSTANTIATE_TEST_SUITE_P(Refused, RefusedRequestTest, ::testing::ValuesIn(kRefusedRequests),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileNameFromUrlTest, Table) {
    EXPECT_EQ(FileNameFromUrl("/d/lesson01.qep?x=1"), "lesson01.qep");
    EXPECT_EQ(FileNameFromUrl("/d/get.jsp"), "");
    EXPECT_EQ(FileNameFromUrl("/d/get.JSP?f=1"), "");
    EXPECT_EQ(FileNameFromUrl("/d/abcdefghijklmno.qep"), "");  // 19 characters
    EXPECT_EQ(FileNameFromUrl("/d/abcdefghijklmn.qep"), "abcdefghijklmn.qep");
    EXPECT_EQ(FileNameFromUrl("/d/.."), "");
    EXPECT_EQ(FileNameFromUrl("/d/a\\b"), "");
    EXPECT_EQ(FileNameFromUrl("/d/qelnet.cfg"), "");
}

// Fetches a page into the cache and shows it, as the screen will on event 12.
int FetchAndShow(CentreRig& rig, const std::string& url) {
    AppContext& ctx = rig.net.device.ctx;
    if (!SendRequest(ctx, url, {}, kRequestPage, 0)) return kNoSlot;
    const int slot = rig.Work().cache.fetch.slot;
    EXPECT_TRUE(rig.Run(rig.Work().pageTransfer));
    PageCache& cache = rig.Work().cache;
    cache.fetch.header.pageTotal = cache.fetch.header.pageReceived = rig.Work().pageTransfer.total;
    const auto header = EncodePageFileHeader(cache.fetch.header);
    WriteAt(cache.fetch.file.get(), 0, header.data(), header.size());
    ShowCachedPage(ctx, slot);
    return slot;
}

TEST(PageCacheTest, PagesGoIntoTheSlotsInTheEvictionOrder) {
    CentreRig rig(Serving("PAGE"));
    std::vector<int> slots;
    for (int i = 0; i < 12; ++i) slots.push_back(FetchAndShow(rig, "/page" + std::to_string(i)));
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 0, 2, 3, 4, 5, 6, 7, 8, 1, 0}));
    // A cached page is shown without a request.
    const std::size_t requests = rig.net.server.Requests().size();
    EXPECT_FALSE(SendRequest(rig.net.device.ctx, "/page9", {}, kRequestPage, 0));
    EXPECT_EQ(rig.Work().cache.currentSlot, 8);
    EXPECT_EQ(rig.net.server.Requests().size(), requests);
}

TEST(PageCacheTest, TheRebuildRefusesDamagedFiles) {
    CentreRig rig(Serving("PAGE"));
    FetchAndShow(rig, "/good");
    FetchAndShow(rig, "/short");
    rig.Work().cache.displayedFile.reset();
    std::filesystem::resize_file(rig.HostPath("t.1"), 184 + 3);  // shorter than its page
    auto bytes = testing::ReadHostFile(rig.HostPath("t.0"));
    auto longUrl = bytes;
    longUrl[52 + 2] = 200;  // a URL length its field cannot hold
    testing::WriteHostFile(rig.HostPath("t.2"), longUrl);
    rig.Work().cache = PageCache{};
    rig.Work().storedCurrentSlot = 0;
    RebuildPageCache(rig.net.device.ctx);
    EXPECT_EQ(rig.Work().cache.slots[0].Url(), "/good");
    EXPECT_EQ(rig.Work().cache.currentSlot, 0);
    EXPECT_EQ(rig.Work().cache.slots[1].urlLength, 0);
    EXPECT_EQ(rig.Work().cache.slots[2].urlLength, 0);
}

TEST(PageCacheTest, APageOverTheLimitIsRefused) {
    CentreRig rig(Serving(std::string(30721, 'p')));
    ASSERT_TRUE(SendRequest(rig.net.device.ctx, "/big", {}, kRequestPage, 0));
    ASSERT_TRUE(rig.Run(rig.Work().pageTransfer));
    EXPECT_EQ(rig.net.Codes(rig.Work().pageTransfer).back(), kEventRefused);
}

TEST(PageCacheTest, ClearingKeepsTheDownloadSettings) {
    CentreRig rig(Serving("PAGE"));
    FetchAndShow(rig, "/a");
    testing::WriteHostFile(rig.HostPath("qelnet.cfg"), {1, 2, 3});
    testing::WriteHostFile(rig.HostPath("clip0.mp3"), {1});
    ClearPageCache(rig.net.device.ctx, true);
    EXPECT_TRUE(std::filesystem::exists(rig.HostPath("qelnet.cfg")));
    EXPECT_FALSE(std::filesystem::exists(rig.HostPath("clip0.mp3")));
    EXPECT_EQ(rig.Work().cache.slots[0].age, 1);  // the home page's fresh slot
}

// The clip's bytes: distinct at every offset, so a misplaced block shows.
std::string ClipBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

class ClipResumeTest : public ::testing::TestWithParam<std::size_t> {};

// A clip cut at an offset, then fetched again, ends byte-identical.
TEST_P(ClipResumeTest, ACutClipEndsWhole) {
    const std::string clip = ClipBytes(5000);
    const std::size_t cut = GetParam();
    std::atomic<int> served = 0;
    CentreRig rig([&](const std::string& request) {
        netserver::ServedReply reply = netserver::ServeBody(request, clip);
        if (served++ == 0) reply.cutAfter = cut;
        return reply;
    });
    AppContext& ctx = rig.net.device.ctx;
    DownloadWork& work = rig.Work();
    rig.EnterCentre();
    std::vector<int> codes;
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(SendRequest(ctx, "/c/1.mp3", {}, kRequestClip, 0));
        ASSERT_TRUE(rig.Run(work.clipTransfer));
        codes = rig.Deliver(work.clipTransfer);
    }
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), kEventComplete);
    EXPECT_EQ(work.clip.state, 1);
    const auto stored = testing::ReadHostFile(rig.HostPath("clip0.mp3"));
    EXPECT_EQ(std::string(stored.begin(), stored.end()), clip);
    const std::vector<std::string> requests = rig.net.server.Requests();
    const bool resumed = cut > 256;
    EXPECT_EQ(requests[1].find("Range:bytes=" + std::to_string(cut - 256) + "-") != std::string::npos,
              resumed);
}

INSTANTIATE_TEST_SUITE_P(Cuts, ClipResumeTest,
                         ::testing::Values(0, 1, 255, 256, 257, 1000, 2047, 2048, 4999),
                         [](const auto& info) { return "At" + std::to_string(info.param); });

TEST(ClipResumeFailureTest, ChangedBytesDeleteTheClip) {
    std::atomic<int> served = 0;
    CentreRig rig([&](const std::string& request) {
        netserver::ServedReply reply =
            netserver::ServeBody(request, served == 0 ? ClipBytes(5000) : std::string(5000, 'z'));
        if (served++ == 0) reply.cutAfter = 1000;
        return reply;
    });
    AppContext& ctx = rig.net.device.ctx;
    DownloadWork& work = rig.Work();
    rig.EnterCentre();
    std::vector<int> codes;
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(SendRequest(ctx, "/c/1.mp3", {}, kRequestClip, 0));
        ASSERT_TRUE(rig.Run(work.clipTransfer));
        codes = rig.Deliver(work.clipTransfer);
    }
    EXPECT_NE(rig.net.server.Requests()[1].find("Range:bytes=744-"), std::string::npos);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), kEventRefused);
    EXPECT_FALSE(std::filesystem::exists(rig.HostPath("clip0.mp3")));
    EXPECT_EQ(work.clip.received, 0u);
}

}  // namespace
}  // namespace vane
