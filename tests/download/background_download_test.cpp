// The background download end to end on loopback: the server names files
// from a queue, cuts replies short and changes files; the download resumes,
// restarts when the stored part is no longer the server's, and puts each
// finished file into the courseware folder without replacing any.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "course/course_file.h"
#include "download/download_centre.h"
#include "download/download_task.h"
#include "download/download_work.h"
#include "download/requests.h"
#include "library/open_courseware.h"
#include "platform/ui_event.h"
#include "tests/download/net_rig.h"
#include "tools/netserver/download_queue.h"
#include "tools/qelgen/container.h"
#include "tools/qelgen/package.h"

namespace vane {
namespace {

using netserver::QueuedDownload;

using testing::AsText;

// A courseware of about size bytes with a valid header.
std::string Courseware(std::size_t size, std::uint32_t seed, std::u16string title = u"Lesson") {
    qelgen::CoursewarePlan plan;
    plan.title = std::move(title);
    plan.courseId = seed;
    std::mt19937 random(seed);
    return AsText(qelgen::BuildCourseware(plan, [&](qelgen::ByteWriter& out) {
                      for (std::size_t i = 0; i < size; ++i) out.U8(static_cast<std::uint8_t>(random()));
                  }).bytes);
}

// Our server: the download queue, and files by path, each reply perhaps cut
// short after some bytes of its body.
struct FileServer {
    explicit FileServer(std::vector<QueuedDownload> downloads) : queue(std::move(downloads)) {}

    netserver::ServedReply Reply(const std::string& request) {
        if (const std::optional<std::string> answer = queue.Answer(request))
            return netserver::ServeBody(request, *answer);
        std::lock_guard guard(mutex);
        const std::size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        const auto file = files.find(path);
        if (file == files.end()) return {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", ""};
        netserver::ServedReply reply = netserver::ServeBody(request, file->second);
        if (!cuts.empty()) {
            reply.cutAfter = cuts.front();
            cuts.erase(cuts.begin());
        }
        if (!tampers.empty()) {
            tampers.front()(reply.header);
            tampers.erase(tampers.begin());
        }
        return reply;
    }

    netserver::DownloadQueue queue;
    std::mutex mutex;
    std::map<std::string, std::string> files;
    std::vector<std::size_t> cuts;  // body bytes sent by the next replies of files
    std::vector<std::function<void(std::string&)>> tampers;  // change the next replies' headers
};

// Header changes of a lying server.
void InsertBeforeLength(std::string& header, const std::string& line) {
    header.insert(header.find("Content-Length: "), line);
}
void OverstateLength(std::string& header) { header.insert(header.find("Content-Length: ") + 16, "9"); }

class BackgroundDownloadTest : public ::testing::Test {
protected:
    void Start(std::vector<QueuedDownload> downloads) {
        server = std::make_shared<FileServer>(std::move(downloads));
        rig = std::make_unique<testing::CentreRig>(
            [server = server](const std::string& request) { return server->Reply(request); });
        OpenConfig();
    }
    // qelnet.cfg as the download centre holds it open.
    void OpenConfig() {
        DownloadWork& work = rig->Work();
        work.configFile = Files().Open(std::u16string(testing::kFolder) + u"qelnet.cfg", OpenMode::ReadWriteCreatePrivate);
        ASSERT_TRUE(work.configFile);
        std::vector<std::uint8_t> image(272, 0);
        image[0] = 1;
        if (work.configFile->Size().value_or(0) == 0) {
            ASSERT_TRUE(WriteAt(work.configFile.get(), 0, image.data(), image.size()));
        }
    }

    AppContext& Ctx() { return rig->net.device.ctx; }
    FileSystem& Files() { return rig->net.device.files; }
    DownloadWork& Work() { return rig->Work(); }
    std::filesystem::path CoursewareFolder() { return rig->net.device.DataFolder(); }
    std::string Stored(const std::filesystem::path& path) { return AsText(testing::ReadHostFile(path)); }

    // Runs the task's transfers and hands their events to the program until
    // nothing more is posted; false when it was still going after the rounds.
    bool Drive(int rounds = 60) {
        for (int i = 0; i < rounds; ++i) {
            if (!rig->Run(Work().taskTransfer)) return false;
            rig->net.device.host.PumpPosted();
            std::vector<UiEvent> events;
            events.swap(rig->net.events);
            if (events.empty()) return true;
            for (const UiEvent& event : events) OnNetworkEvent(Ctx(), event);
        }
        return false;
    }

    // The requests for a path, as the server received them.
    std::vector<std::string> RequestsFor(const std::string& path) {
        std::vector<std::string> found;
        for (const std::string& request : rig->net.server.Requests())
            if (request.starts_with("GET " + path + " ")) found.push_back(request);
        return found;
    }
    bool Reported(const std::string& action, const std::string& path) {
        for (const std::string& request : rig->net.server.Requests())
            if (request.find("action=" + action + "&url=" + path + " ") != std::string::npos) return true;
        return false;
    }
    std::vector<std::uint8_t> StoredRecord() {
        const auto cfg = testing::ReadHostFile(rig->HostPath("qelnet.cfg"));
        return {cfg.begin() + 32, cfg.end()};
    }

    // The next run of the program enters the download centre with the
    // stored record: it asks to go on, the learner says yes, and the
    // download runs to its end (what arrives is not opened).
    void GoOnInTheNextRun() {
        Work().client.stopping = false;
        Work().client.waker = Work().client.network->CreateWaker();
        Work().client.started = true;
        OpenConfig();
        Work().setUp = true;
        Ctx().screenMode = kDownloadCentre;
        ASSERT_NE(LoadDownloadTask(Ctx(), nullptr), nullptr);
        rig->net.device.host.boxes.clear();
        OnNetworkConnected(Ctx());
        ASSERT_FALSE(rig->net.device.host.boxes.empty());
        EXPECT_EQ(rig->net.device.host.boxes[0].request.text, u"是否继续上次未完成的下载?");
        rig->net.device.host.questionAnswers.push_back(false);
        ASSERT_TRUE(Drive());
    }

    // The server queues file at /d/x.qel; the download of it is cut after
    // cut bytes, its events posted but not yet handled.
    void CutDownload(const std::string& file, std::size_t cut) {
        Start({{"/d/x.qel", u""}});
        server->files["/d/x.qel"] = file;
        server->cuts = {cut};
        StartDownload(Ctx());
        Drive(1);  // the query names the file
        ASSERT_TRUE(rig->Run(Work().taskTransfer));
        rig->net.device.host.PumpPosted();
    }

    std::shared_ptr<FileServer> server;
    std::unique_ptr<testing::CentreRig> rig;
};

TEST_F(BackgroundDownloadTest, ACutDownloadResumes256BytesEarlierToAnIdenticalFile) {
    const std::string file = Courseware(12000, 1);
    Start({{"/d/x.qel", u"第一课"}});
    server->files["/d/x.qel"] = file;
    server->cuts = {5000};
    // Bytes of an older, longer download: nothing of them may stay.
    testing::WriteHostFile(rig->HostPath("qelnet.tmp"), std::vector<std::uint8_t>(20000, 0xEE));

    StartDownload(Ctx());
    ASSERT_TRUE(Drive());

    const std::vector<std::string> gets = RequestsFor("/d/x.qel");
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_EQ(gets[0].find("Range:"), std::string::npos);
    EXPECT_NE(gets[1].find("Range:bytes=4744-"), std::string::npos);
    EXPECT_EQ(Stored(CoursewareFolder() / "x.qel"), file);
    EXPECT_TRUE(Reported("predown", "/d/x.qel"));
    EXPECT_FALSE(std::filesystem::exists(rig->HostPath("qelnet.tmp")));
    // The queue is empty: the task is gone and its record cleared.
    EXPECT_FALSE(Work().task);
    EXPECT_EQ(StoredRecord()[9], 0);
}

TEST_F(BackgroundDownloadTest, FiveResumesThenTheDownloadIsKeptForLater) {
    Start({{"/d/x.qel", u""}});
    server->files["/d/x.qel"] = Courseware(40000, 2);
    server->cuts = {1000, 1000, 1000, 1000, 1000, 1000, 1000};
    StartDownload(Ctx());
    ASSERT_TRUE(Drive());

    EXPECT_EQ(RequestsFor("/d/x.qel").size(), 6u);  // the first and five resumes
    EXPECT_FALSE(Work().task);
    const std::optional<TaskRecord> stored = DecodeTaskRecord(StoredRecord());
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->inProgress);
    EXPECT_EQ(stored->urlPath, "/d/x.qel");
    EXPECT_EQ(stored->fileName, "x.qel");
    EXPECT_GT(stored->received, 256u);
    EXPECT_LT(stored->received, stored->total);
    EXPECT_GE(Files().Open(std::u16string(testing::kFolder) + u"qelnet.tmp", OpenMode::ReadExisting)->Size().value_or(0),
              stored->received);
}

// Length lines are read only at the start of a header line: a decoy is not
// the length, and two that disagree are no length at all, so a cut file is
// never taken for the whole.
TEST_F(BackgroundDownloadTest, ADecoyLengthLineIsNotTheLength) {
    const std::string file = Courseware(12000, 11);
    Start({{"/d/x.qel", u""}});
    server->files["/d/x.qel"] = file;
    server->tampers = {[](std::string& header) { InsertBeforeLength(header, "X-Content-Length: 10\r\n"); }};
    StartDownload(Ctx());
    ASSERT_TRUE(Drive());
    EXPECT_EQ(Stored(CoursewareFolder() / "x.qel"), file);
    EXPECT_TRUE(Reported("predown", "/d/x.qel"));
}

TEST_F(BackgroundDownloadTest, LengthLinesThatDisagreeNeverMakeAFileComplete) {
    Start({{"/d/x.qel", u""}});
    server->files["/d/x.qel"] = Courseware(12000, 12);
    for (int i = 0; i < 8; ++i)
        server->tampers.push_back([](std::string& header) { InsertBeforeLength(header, "Content-Length: 10\r\n"); });
    StartDownload(Ctx());
    ASSERT_TRUE(Drive());
    EXPECT_FALSE(std::filesystem::exists(CoursewareFolder() / "x.qel"));
    EXPECT_FALSE(Reported("predown", "/d/x.qel"));
    EXPECT_TRUE(rig->net.device.host.boxes.empty());
}

// A reply that announced more than it sent: the resume takes the file's
// total from the range and the download still ends whole.
TEST_F(BackgroundDownloadTest, AReplyThatFellShortOfItsLengthIsResumedToTheWholeFile) {
    const std::string file = Courseware(12000, 13);
    Start({{"/d/x.qel", u""}});
    server->files["/d/x.qel"] = file;
    server->tampers = {OverstateLength};
    StartDownload(Ctx());
    ASSERT_TRUE(Drive());
    const std::vector<std::string> gets = RequestsFor("/d/x.qel");
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_NE(gets[1].find("Range:bytes=" + std::to_string(file.size() - 256) + "-"), std::string::npos);
    EXPECT_EQ(Stored(CoursewareFolder() / "x.qel"), file);
    EXPECT_TRUE(Reported("predown", "/d/x.qel"));
}

// An event of a run given up (here the cut one, handled twice) touches
// neither the resume under way nor the record.
TEST_F(BackgroundDownloadTest, AStaleEventOfTheDownloadIsIgnored) {
    const std::string file = Courseware(12000, 14);
    ASSERT_NO_FATAL_FAILURE(CutDownload(file, 5000));
    const std::vector<UiEvent> cut = rig->net.events;
    rig->net.events.clear();
    for (const UiEvent& event : cut) OnNetworkEvent(Ctx(), event);
    ASSERT_EQ(Work().task->running, kRequestDownload);  // resuming
    const std::uint32_t generation = Work().taskTransfer.generation;
    const std::uint8_t retries = Work().task->retries;
    for (const UiEvent& event : cut) EXPECT_EQ(OnNetworkEvent(Ctx(), event), kHandled);
    EXPECT_EQ(Work().taskTransfer.generation, generation);
    EXPECT_EQ(Work().task->retries, retries);
    ASSERT_TRUE(Drive());
    EXPECT_EQ(RequestsFor("/d/x.qel").size(), 2u);
    EXPECT_EQ(Stored(CoursewareFolder() / "x.qel"), file);
}

// Stops the program mid-download, then starts "the next run" on the same
// device: the stored record is loaded, the learner is asked, and the
// download goes on from where it was, or from 0 when the server's file
// changed meanwhile.
class ResumeAcrossRunsTest : public BackgroundDownloadTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ResumeAcrossRunsTest, ContinuesOrRestarts) {
    const bool changed = GetParam();
    const std::string first = Courseware(30000, 3);
    Start({{"/d/x.qel", u"课"}});
    server->files["/d/x.qel"] = first;
    server->cuts = {9000};
    StartDownload(Ctx());
    Drive(1);                                     // the query names the file
    ASSERT_TRUE(rig->Run(Work().taskTransfer));  // cut after 9000 bytes
    StopDownload(Ctx());                          // the program ends
    rig->net.device.host.PumpPosted();
    rig->net.events.clear();
    const std::optional<TaskRecord> stored = DecodeTaskRecord(StoredRecord());
    ASSERT_TRUE(stored);
    ASSERT_TRUE(stored->inProgress);
    ASSERT_EQ(stored->received, 9000u);
    ASSERT_EQ(stored->total, first.size());

    const std::string now = changed ? Courseware(30000, 4) : first;
    ASSERT_EQ(now.size(), first.size());
    server->files["/d/x.qel"] = now;
    const std::size_t before = RequestsFor("/d/x.qel").size();
    ASSERT_FALSE(Work().task);
    ASSERT_FALSE(Work().client.started);
    ASSERT_NO_FATAL_FAILURE(GoOnInTheNextRun());

    const std::vector<std::string> gets = RequestsFor("/d/x.qel");
    ASSERT_GE(gets.size(), before + 1);
    EXPECT_NE(gets[before].find("Range:bytes=8744-"), std::string::npos);
    if (changed) {
        ASSERT_EQ(gets.size(), before + 2);
        EXPECT_EQ(gets[before + 1].find("Range:"), std::string::npos);
    } else {
        EXPECT_EQ(gets.size(), before + 1);
    }
    EXPECT_EQ(Stored(CoursewareFolder() / "x.qel"), now);
    EXPECT_TRUE(Reported("predown", "/d/x.qel"));
}
INSTANTIATE_TEST_SUITE_P(Server, ResumeAcrossRunsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FileChanged" : "SameFile"; });

// A program killed mid-download never shuts down: the progress it showed
// was kept in qelnet.cfg as it went, so the next run goes on from there.
TEST_F(BackgroundDownloadTest, AKilledProgramGoesOnFromTheProgressItKept) {
    const std::string file = Courseware(30000, 5);
    Start({{"/d/x.qel", u"课"}});
    server->files["/d/x.qel"] = file;
    server->cuts = {9000};
    StartDownload(Ctx());
    Drive(1);
    ASSERT_TRUE(rig->Run(Work().taskTransfer));
    rig->net.device.host.PumpPosted();
    // The program handles the blocks stored, then dies before the rest.
    for (const UiEvent& event : rig->net.events)
        if (static_cast<std::uint8_t>(event.b) == kEventBlockStored) OnNetworkEvent(Ctx(), event);
    rig->net.events.clear();
    const std::optional<TaskRecord> kept = DecodeTaskRecord(StoredRecord());
    ASSERT_TRUE(kept);
    ASSERT_TRUE(kept->inProgress);
    EXPECT_GT(kept->received, 8000u);
    EXPECT_LE(kept->received, 9000u);
    EXPECT_EQ(kept->total, file.size());

    CloseDownloadTask(Ctx(), false, true);  // what the dead program held is gone
    StopNetwork(Work().client);
    Work().configFile.reset();
    ASSERT_NO_FATAL_FAILURE(GoOnInTheNextRun());
    const std::vector<std::string> gets = RequestsFor("/d/x.qel");
    ASSERT_GE(gets.size(), 2u);
    EXPECT_NE(gets[1].find("Range:bytes=" + std::to_string(kept->received - 256) + "-"), std::string::npos);
    EXPECT_EQ(Stored(CoursewareFolder() / "x.qel"), file);
}

// qelnet.tmp holds less than its record says (the disk lost its end): the
// stored part cannot be continued, and the download starts from 0 rather
// than fill the gap. The file has a run of zero bytes around the resume
// point, as binary files do, so the 256 bytes compared before it would
// match a gap filled with zeros.
TEST_F(BackgroundDownloadTest, ATemporaryFileShorterThanItsRecordStartsAfresh) {
    std::string file = Courseware(30000, 15);
    std::fill_n(file.begin() + 8500, 700, '\0');
    ASSERT_NO_FATAL_FAILURE(CutDownload(file, 9000));
    StopDownload(Ctx());
    rig->net.device.host.PumpPosted();
    rig->net.events.clear();
    ASSERT_EQ(DecodeTaskRecord(StoredRecord())->received, 9000u);
    std::filesystem::resize_file(rig->HostPath("qelnet.tmp"), 5000);

    ASSERT_NO_FATAL_FAILURE(GoOnInTheNextRun());
    const std::vector<std::string> gets = RequestsFor("/d/x.qel");
    ASSERT_EQ(gets.size(), 3u);
    EXPECT_NE(gets[1].find("Range:bytes=8744-"), std::string::npos);
    EXPECT_EQ(gets[2].find("Range:"), std::string::npos);
    EXPECT_EQ(Stored(CoursewareFolder() / "x.qel"), file);
}

// Link type 7: what is stored of the download is dropped and the server is
// asked again, so the file comes whole from byte 0.
TEST_F(BackgroundDownloadTest, RestartingDropsTheStoredPartAndFetchesFromTheStart) {
    const std::string file = Courseware(20000, 8);
    Start({{"/d/x.qel", u""}});
    server->files["/d/x.qel"] = file;
    server->cuts = {9000};
    StartDownload(Ctx());
    Drive(1);                                     // the query names the file
    ASSERT_TRUE(rig->Run(Work().taskTransfer));  // cut after 9000 bytes
    rig->net.device.host.PumpPosted();
    rig->net.events.clear();
    SaveDownloadTask(Ctx(), *Work().task);
    ASSERT_TRUE(DecodeTaskRecord(StoredRecord())->inProgress);

    RestartDownload(Ctx());
    EXPECT_FALSE(std::filesystem::exists(rig->HostPath("qelnet.tmp")));
    EXPECT_FALSE(DecodeTaskRecord(StoredRecord())->inProgress);
    ASSERT_TRUE(Drive());
    const std::vector<std::string> gets = RequestsFor("/d/x.qel");
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_EQ(gets[1].find("Range:"), std::string::npos);
    EXPECT_EQ(Stored(CoursewareFolder() / "x.qel"), file);
}

TEST_F(BackgroundDownloadTest, ATakenNameIsLeftUntouchedAndTheFileGetsANumberedOne) {
    const std::string file = Courseware(3000, 5);
    Start({{"/d/x.qel", u""}});
    server->files["/d/x.qel"] = file;
    testing::WriteHostFile(CoursewareFolder() / "x.qel", {'m', 'i', 'n', 'e'});
    StartDownload(Ctx());
    ASSERT_TRUE(Drive());
    EXPECT_EQ(Stored(CoursewareFolder() / "x.qel"), "mine");
    EXPECT_EQ(Stored(CoursewareFolder() / "x-2.qel"), file);
    EXPECT_TRUE(Reported("predown", "/d/x.qel"));
}

TEST_F(BackgroundDownloadTest, APackageIsUnpackedAndOneThatCannotBeIsKeptAndReportedFailed) {
    const auto package = [](const std::string& entryName) {
        qelgen::PackageEntryPlan entry;
        entry.name = entryName;
        entry.data = qelgen::BuildCourseware({}).bytes;
        qelgen::PackagePlan plan;
        plan.entries.push_back(entry);
        return AsText(qelgen::BuildPackage(plan).bytes);
    };
    Start({{"/d/good.qep", u"包"}, {"/d/bad.qep", u""}});
    server->files["/d/good.qep"] = package("unit.qel");
    server->files["/d/bad.qep"] = package("../up.qel");
    StartDownload(Ctx());
    ASSERT_TRUE(Drive());

    EXPECT_TRUE(std::filesystem::exists(CoursewareFolder() / "unit.qel"));
    EXPECT_FALSE(std::filesystem::exists(CoursewareFolder() / "good.qep"));
    EXPECT_TRUE(Reported("predown", "/d/good.qep"));
    EXPECT_FALSE(std::filesystem::exists(CoursewareFolder().parent_path() / "up.qel"));
    EXPECT_EQ(Stored(CoursewareFolder() / "bad.qep"), server->files["/d/bad.qep"]);
    EXPECT_TRUE(Reported("errdown", "/d/bad.qep"));
    EXPECT_FALSE(Reported("predown", "/d/bad.qep"));
}

struct RefusedCase {
    const char* name;
    std::string path;
    std::string body;
};

class RefusedDownloadTest : public BackgroundDownloadTest, public ::testing::WithParamInterface<RefusedCase> {};

// Files the player must not take: each is reported failed, nothing lands
// in the courseware folder.
TEST_P(RefusedDownloadTest, IsReportedFailedAndNotStored) {
    const RefusedCase& c = GetParam();
    Start({{c.path, u""}});
    if (!c.body.empty()) server->files[c.path] = c.body;
    const auto before = std::distance(std::filesystem::directory_iterator(CoursewareFolder()), {});
    StartDownload(Ctx());
    ASSERT_TRUE(Drive());
    EXPECT_TRUE(Reported("errdown", c.path));
    EXPECT_FALSE(Reported("predown", c.path));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(CoursewareFolder()), {}), before);
    EXPECT_FALSE(Work().task);
}
INSTANTIATE_TEST_SUITE_P(Files, RefusedDownloadTest,
                         ::testing::Values(RefusedCase{"NotFound", "/d/gone.qel", ""},
                                           RefusedCase{"DamagedCourseware", "/d/bad.qel", std::string(3000, 'x')},
                                           RefusedCase{"AnotherKindOfFile", "/d/run.sh", "#!/bin/sh\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackgroundDownloadTest, CompletingUnderAnotherScreenTouchesNeitherItNorItsCourseware) {
    const std::string file = Courseware(5000, 6);
    Start({{"/d/x.qel", u""}});
    server->files["/d/x.qel"] = file;
    StartDownload(Ctx());
    // The learner went on to the reading screen, the download centre's work
    // area given up.
    Work().setUp = false;
    Ctx().screenMode = kReadingScreen;
    Ctx().courseFile = AllocCourseFile(4096, HostBlocks(Ctx()));
    ASSERT_TRUE(Ctx().courseFile);
    const std::uint32_t workBytes = Ctx().courseFile->allocationSize - kCourseFileHeadSize;
    std::fill_n(Ctx().courseFile->block.get(), workBytes, std::byte{0x5A});
    Ctx().repaintFlags = 0;
    ASSERT_TRUE(Drive());
    for (std::uint32_t i = 0; i < workBytes; ++i) ASSERT_EQ(Ctx().courseFile->block[i], std::byte{0x5A}) << i;
    EXPECT_EQ(Stored(CoursewareFolder() / "x.qel"), file);
    EXPECT_TRUE(Reported("predown", "/d/x.qel"));
    EXPECT_TRUE(rig->net.device.host.boxes.empty());
    EXPECT_EQ(Ctx().screenMode, kReadingScreen);
    EXPECT_TRUE(Work().pageView.message.text.empty());
    EXPECT_EQ(Ctx().repaintFlags & ~(0x400 | 1), 0);
    // The task is done: outside the download centre it took the network with it.
    EXPECT_FALSE(Work().task);
    EXPECT_FALSE(Work().configFile);
}

struct ArrivalCase {
    const char* name;
    std::string path;
    std::function<std::string()> body;
    std::u16string box;  // the first box the learner sees; it starts with this
    MessageBoxKind boxKind;
    std::vector<std::string> taken = {};  // names in the courseware folder already
};

class ArrivalInTheCentreTest : public BackgroundDownloadTest, public ::testing::WithParamInterface<ArrivalCase> {};

// In the download centre the learner is told what arrived: a courseware is
// offered for opening, a dictionary only announced, a package that could
// not be unpacked reported as a failure.
TEST_P(ArrivalInTheCentreTest, TellsTheLearner) {
    const ArrivalCase& c = GetParam();
    Start({{c.path, u""}});
    server->files[c.path] = c.body();
    for (const std::string& name : c.taken) testing::WriteHostFile(CoursewareFolder() / name, {'t'});
    Work().setUp = true;
    Ctx().screenMode = kDownloadCentre;
    rig->net.device.host.questionAnswers.push_back(false);
    StartDownload(Ctx());
    ASSERT_TRUE(Drive());
    ASSERT_FALSE(rig->net.device.host.boxes.empty());
    EXPECT_TRUE(rig->net.device.host.boxes[0].request.text.starts_with(c.box)) << c.name;
    EXPECT_EQ(rig->net.device.host.boxes[0].request.kind, c.boxKind);
    EXPECT_EQ(Work().pageView.message.text, u"全部下载完毕!");
    EXPECT_EQ(Ctx().screenMode, kDownloadCentre);
}

std::string CoursewareOfType(std::uint8_t type, std::u16string title) {
    qelgen::CoursewarePlan plan;
    plan.courseType = type;
    plan.title = std::move(title);
    return AsText(qelgen::BuildCourseware(plan).bytes);
}

std::string UnpackablePackage() {
    qelgen::PackageEntryPlan entry;
    entry.name = "../up.qel";
    entry.data = qelgen::BuildCourseware({}).bytes;
    qelgen::PackagePlan plan;
    plan.entries.push_back(entry);
    return AsText(qelgen::BuildPackage(plan).bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ArrivalInTheCentreTest,
    ::testing::Values(ArrivalCase{"Courseware", "/d/x.qel", [] { return CoursewareOfType(2, u"新课"); },
                                  u"新课\n下载成功!是否立即打开?", MessageBoxKind::Question},
                      ArrivalCase{"Dictionary", "/d/dict.qel", [] { return CoursewareOfType(3, u"词典"); },
                                  u"词典\n下载成功!请检查!", MessageBoxKind::Information},
                      ArrivalCase{"PackageNotUnpacked", "/d/bad.qep", UnpackablePackage, u"bad.qep\n",
                                  MessageBoxKind::Warning},
                      // Stored under a free name beside the two taken: the box names it.
                      ArrivalCase{"CompanionUnderAFreeName", "/d/welcome.mp3", [] { return std::string(900, 'a'); },
                                  u"welcome-3.mp3\n下载成功!请检查!", MessageBoxKind::Information,
                                  {"welcome.mp3", "welcome-2.mp3"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
