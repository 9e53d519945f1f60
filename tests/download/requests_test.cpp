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

// A link pressed while a page loads: the page's connection is let go, so
// only the new page's stays open.
TEST(RequestsTest, ANewPageRequestLetsGoOfTheLoadingOne) {
    CentreRig rig([](const std::string& request) {
        netserver::ServedReply reply = netserver::ServeBody(request, std::string(100, 'p'));
        reply.stallAfter = 10;  // every page keeps loading
        return reply;
    });
    AppContext& ctx = rig.net.device.ctx;
    const TransferState& transfer = rig.Work().pageTransfer;
    const auto pass = [&] { testing::PassAt(rig.Work().client, rig.net.now, 50); };
    ASSERT_TRUE(SendRequest(ctx, "/first", {}, kRequestPage, 0));
    for (int i = 0; i < 400 && transfer.phase != kPhaseBody; ++i) pass();
    ASSERT_EQ(transfer.phase, kPhaseBody);

    ASSERT_TRUE(SendRequest(ctx, "/second", {}, kRequestPage, 0));
    for (int i = 0; i < 400 && rig.net.server.Requests().size() < 2; ++i) pass();
    ASSERT_EQ(rig.net.server.Requests().size(), 2u);
    // The server may see the first connection's end a little after the second request.
    for (int i = 0; i < 100 && rig.net.server.OpenConnections() != 1; ++i) pass();
    EXPECT_EQ(rig.net.server.OpenConnections(), 1u);
}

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

struct ClipResumeCase {
    const char* name;
    std::size_t cut;      // the first reply is cut after this many bytes
    std::string later;    // what the server holds after the first reply; empty: the same clip
    std::vector<int> ends;  // the last event of each press, pressed until one completes
    std::size_t staleTail = 0;  // bytes the stored file gains beyond its record after the first press
    bool ignoresRanges = false;  // after the first reply the server answers every request whole
};

class ClipResumeTest : public ::testing::TestWithParam<ClipResumeCase> {};

// A clip cut at an offset is pressed for again until it completes: it
// resumes 256 bytes before what is stored, or starts afresh when the server's
// clip is no longer the stored one, and ends as the server's clip, byte for byte.
TEST_P(ClipResumeTest, ACutClipEndsAsTheServersClip) {
    const ClipResumeCase& c = GetParam();
    const std::string first = ClipBytes(5000);
    const std::string now = c.later.empty() ? first : c.later;
    std::atomic<int> served = 0;
    CentreRig rig([&](const std::string& request) {
        const bool firstReply = served++ == 0;
        const std::string& asked = c.ignoresRanges ? std::string("GET / HTTP/1.1\r\n\r\n") : request;
        netserver::ServedReply reply = netserver::ServeBody(firstReply ? request : asked, firstReply ? first : now);
        if (firstReply) reply.cutAfter = c.cut;
        return reply;
    });
    AppContext& ctx = rig.net.device.ctx;
    DownloadWork& work = rig.Work();
    rig.EnterCentre();
    std::vector<int> ends;
    while (ends.size() < 4 && (ends.empty() || ends.back() != kEventComplete)) {
        ASSERT_TRUE(SendRequest(ctx, "/c/1.mp3", {}, kRequestClip, 0));
        ASSERT_TRUE(rig.Run(work.clipTransfer));
        const std::vector<int> codes = rig.Deliver(work.clipTransfer);
        ASSERT_FALSE(codes.empty());
        ends.push_back(codes.back());
        if (ends.size() == 1 && c.staleTail > 0) {
            std::vector<std::uint8_t> stored = testing::ReadHostFile(rig.HostPath("clip0.mp3"));
            stored.resize(stored.size() + c.staleTail, 0xEE);
            testing::WriteHostFile(rig.HostPath("clip0.mp3"), stored);
        }
    }
    EXPECT_EQ(ends, c.ends);
    EXPECT_EQ(work.clip.state, 1);
    const auto stored = testing::ReadHostFile(rig.HostPath("clip0.mp3"));
    EXPECT_EQ(stored.size(), now.size());
    EXPECT_TRUE(std::string(stored.begin(), stored.end()) == now);
    const std::vector<std::string> requests = rig.net.server.Requests();
    ASSERT_EQ(requests.size(), c.ends.size());
    const bool resumed = c.cut > 256;
    EXPECT_EQ(requests[1].find("Range:bytes=" + std::to_string(c.cut - 256) + "-") != std::string::npos,
              resumed);
    // After a resume that failed, the next press fetches the clip whole.
    for (std::size_t i = 2; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].find("Range:"), std::string::npos) << "press " << i;
}

ClipResumeCase ClipCutAt(std::size_t cut) {
    return {"", cut, "", {kEventReceiveFailed, kEventComplete}};
}

std::vector<ClipResumeCase> ClipResumeCases() {
    std::vector<ClipResumeCase> cases;
    constexpr std::size_t kCuts[] = {0, 1, 255, 256, 257, 1000, 2047, 2048, 4999};
    for (const std::size_t cut : kCuts) cases.push_back(ClipCutAt(cut));
    // The stored part's bytes differ from the server's: the clip is deleted.
    cases.push_back({"ChangedBytes", 1000, std::string(5000, 'z'),
                     {kEventReceiveFailed, kEventRefused, kEventComplete}});
    // The cut reply's length is in doubt: a longer clip that begins with the
    // stored part continues it.
    cases.push_back({"GrownWithTheSameBeginning", 1000, ClipBytes(6000), {kEventReceiveFailed, kEventComplete}});
    // A whole clip in answer to the range does not continue the stored part.
    cases.push_back({"RangeAnsweredWhole", 1000, "",
                     {kEventReceiveFailed, kEventResumeMismatch, kEventComplete}, 0, true});
    // The cut reply's length is in doubt, and the server's clip now ends
    // inside the stored part: what is stored beyond its end is not kept.
    cases.push_back({"EndsInsideTheStoredPart", 1000, ClipBytes(900),
                     {kEventReceiveFailed, kEventRefused, kEventComplete}});
    // Bytes beyond the record are cut off at the resume point.
    cases.push_back({"FileLongerThanItsRecord", 1000, "", {kEventReceiveFailed, kEventComplete}, 6000});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cuts, ClipResumeTest, ::testing::ValuesIn(ClipResumeCases()),
                         [](const auto& info) {
                             return info.param.name[0] != '\0' ? std::string(info.param.name)
                                                               : "At" + std::to_string(info.param.cut);
                         });

}  // namespace
}  // namespace vane
