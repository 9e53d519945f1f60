#include "apps/common/hand_over.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "core/app_context.h"
#include "core/config_file.h"
#include "core/forwarded_path.h"
#include "core/startup.h"
#include "course/course_header.h"
#include "platform/posix/unique_fd.h"
#include "tests/core/test_device.h"
#include "tests/course/drill_fixtures.h"
#include "tests/course/exam_fixtures.h"
#include "tests/screens/listening_rig.h"
#include "tools/qelgen/demo_exam.h"
#include "tools/qelgen/listen_builder.h"
#include "tools/qelgen/text_builder.h"
#include "tools/qelgen/text_demo.h"

namespace vane {
namespace {

using Bytes = std::vector<std::uint8_t>;
using posix::SingleInstance;

constexpr int kTimeoutMs = 2000;
constexpr char kName[] = "penvane";

// A running program's listener in a private folder, recording what it is handed.
class RunningProgram {
public:
    RunningProgram() {
        instance_ = SingleInstance::Acquire(Dir(), kName, nullptr);
        if (instance_) {
            instance_->Listen(ForwardedMessageHandler([this](Bytes message) {
                const std::lock_guard<std::mutex> lock(mutex_);
                delivered_.push_back(std::move(message));
            }));
        }
    }

    bool Ready() const { return instance_ != nullptr; }
    std::string Dir() const { return folder_.Path().string(); }
    std::vector<Bytes> Delivered() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return delivered_;
    }

private:
    testing::TempFolder folder_;
    std::unique_ptr<SingleInstance> instance_;
    std::mutex mutex_;
    std::vector<Bytes> delivered_;
};

// "\My Documents\xx...x\lesson.qel" of that length.
std::u16string PathOfLength(std::size_t length) {
    const std::u16string top = u"\\My Documents\\";
    const std::u16string name = u"\\lesson.qel";
    return top + std::u16string(length - top.size() - name.size(), u'x') + name;
}

struct LengthCase {
    const char* name;
    std::size_t length;
    bool fits;
};

class LongPathTest : public ::testing::TestWithParam<LengthCase> {};

// A first start refuses a path too long for a course reference with its
// warning (a path that fits names no file here, so its opening fails with
// the same warning); a second start refuses it the same way and sends
// nothing, and the running program refuses it too when it comes all the same.
TEST_P(LongPathTest, BothStartsRefuseAPathACourseReferenceCannotHold) {
    const LengthCase& c = GetParam();
    const std::u16string path = PathOfLength(c.length);
    const std::u16string warning = u"lesson.qel\n\n操作失败！";

    testing::TestDevice device;
    std::vector<std::uint8_t> config(config::kSize, 0);
    config[0] = config::kMarker;
    testing::WriteHostFile(device.ConfigPath(), config);
    ASSERT_TRUE(SetUpMainWindow(device.ctx, path));
    std::vector<std::u16string> shown;
    for (const auto& box : device.host.boxes) shown.push_back(box.request.text);
    EXPECT_EQ(shown, std::vector<std::u16string>{warning});
    TearDownMainWindow(device.ctx);

    RunningProgram running;
    ASSERT_TRUE(running.Ready());
    const SecondStartOutcome second =
        HandToRunningProgram(running.Dir(), kName, path, nullptr, kTimeoutMs);
    EXPECT_EQ(second.exitCode, c.fits ? 0 : 1);
    EXPECT_EQ(second.failure, c.fits ? u"" : warning);
    const Bytes message = EncodeForwardedPath(path);
    EXPECT_EQ(running.Delivered(), c.fits ? std::vector<Bytes>{message} : std::vector<Bytes>{});

    EXPECT_EQ(SingleInstance::SendToPrimary(running.Dir(), kName, message, kTimeoutMs),
              c.fits ? SingleInstance::Answer::Accepted : SingleInstance::Answer::Refused);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongPathTest,
                         ::testing::Values(LengthCase{"longest_that_fits", 87, true},
                                           LengthCase{"one_too_long", 88, false},
                                           LengthCase{"far_too_long", 300, false},
                                           LengthCase{"over_the_message_limit", 2100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SecondStart, RaisesOnlyOrReportsThatNobodyAnswered) {
    RunningProgram running;
    ASSERT_TRUE(running.Ready());
    const SecondStartOutcome raise =
        HandToRunningProgram(running.Dir(), kName, u"", nullptr, kTimeoutMs);
    EXPECT_EQ(raise.exitCode, 0);
    EXPECT_EQ(raise.error, "");
    EXPECT_EQ(running.Delivered(), std::vector<Bytes>{Bytes{}});

    testing::TempFolder empty;
    const SecondStartOutcome alone =
        HandToRunningProgram(empty.Path().string(), kName, u"\\a.qel", nullptr, kTimeoutMs);
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_EQ(alone.failure, u"");
    EXPECT_EQ(alone.error, "penvane: the running program did not answer");
}

// A second start meets a first program that holds the instance lock but
// does not answer: it is still starting (no socket yet) or closing. At
// pause number changeAt the first program changes: it begins to listen, or
// it exits. Until then, and after, the second start asks again.
struct ClaimCase {
    const char* name;
    int changeAt;    // 0: the first program never changes
    bool listens;    // at changeAt it listens (else it exits)
    int timeoutMs;
    bool primary;    // the second start becomes the running program
    int exitCode;    // when it handed over
    int pauses;
};

class ClaimTest : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(ClaimTest, ASecondStartIsNotLostWhileTheFirstStartsOrCloses) {
    const ClaimCase& c = GetParam();
    testing::TempFolder folder;
    const std::string dir = folder.Path().string();
    // The first program's lock, taken before its socket exists.
    posix::UniqueFd starting(::open((dir + "/keyvane.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_TRUE(starting.Valid());
    ASSERT_EQ(::flock(starting.Get(), LOCK_EX | LOCK_NB), 0);

    std::unique_ptr<SingleInstance> first;
    std::mutex mutex;
    std::vector<Bytes> delivered;
    int pauses = 0;
    const auto pause = [&](int attempt) {
        EXPECT_EQ(attempt, ++pauses);
        ASSERT_LT(pauses, 50) << "the second start never settles";
        if (attempt != c.changeAt) return;
        starting.Reset();
        if (!c.listens) return;
        first = SingleInstance::Acquire(dir, "keyvane", nullptr);
        ASSERT_TRUE(first);
        first->Listen(ForwardedMessageHandler([&](Bytes message) {
            const std::lock_guard<std::mutex> lock(mutex);
            delivered.push_back(std::move(message));
        }));
    };

    const std::u16string path = u"\\My Documents\\lesson.qel";
    StartClaim claim = ClaimOrHandOver(dir, "keyvane", path, nullptr, c.timeoutMs, pause);
    EXPECT_EQ(claim.error, "");
    EXPECT_EQ(claim.primary != nullptr, c.primary);
    EXPECT_EQ(claim.handedOver, !c.primary);
    if (!c.primary) {
        EXPECT_EQ(claim.outcome.exitCode, c.exitCode);
    }
    EXPECT_EQ(pauses, c.pauses);
    const std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(delivered, c.listens && c.changeAt > 0 ? std::vector<Bytes>{EncodeForwardedPath(path)}
                                                    : std::vector<Bytes>{});
}

INSTANTIATE_TEST_SUITE_P(
    FirstProgram, ClaimTest,
    ::testing::Values(ClaimCase{"listens_after_three_tries", 3, true, 60000, false, 0, 3},
                      ClaimCase{"exits_after_two_tries", 2, false, 60000, true, 0, 2},
                      ClaimCase{"never_answers", 0, false, 0, false, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SecondStart, TheRunningProgramRefusesADamagedMessage) {
    RunningProgram running;
    ASSERT_TRUE(running.Ready());
    Bytes damaged = EncodeForwardedPath(u"\\a.qel");
    damaged[0] = 'X';
    EXPECT_EQ(SingleInstance::SendToPrimary(running.Dir(), kName, damaged, kTimeoutMs),
              SingleInstance::Answer::Refused);
    EXPECT_TRUE(running.Delivered().empty());
}

// The running program's start-up on a fresh device root with no courseware:
// its first box ("没有可用课件！") waits for the learner while second starts
// come. Each is answered at once; what they hand over is opened, in order,
// only once the box is closed and start-up has finished.
class StartUpHandOverTest : public ::testing::Test {
protected:
    StartUpHandOverTest()
        : instance_(SingleInstance::Acquire(folder_.Path().string(), kName, nullptr)),
          handOver_(device_.host, [this] { ++raises_; }) {}

    void Listen() {
        ASSERT_TRUE(instance_);
        ASSERT_TRUE(instance_->Listen(ForwardedMessageHandler(
            [this](Bytes message) { handOver_.Take(std::move(message)); })));
    }

    // A sentence courseware in the data folder, as its device path.
    std::u16string PutCourseware(const char* name, std::uint32_t id) {
        qelgen::CoursewarePlan plan;
        plan.courseType = kSentenceCourse;
        plan.courseId = id;
        plan.title = u"Talk";
        testing::WriteHostFile(device_.DataFolder() / name,
                               qelgen::BuildTextCourse(plan, {}).bytes);
        return u"\\My Documents\\" + std::u16string(name, name + std::char_traits<char>::length(name));
    }

    SecondStartOutcome SecondStart(std::u16string_view path) {
        return HandToRunningProgram(folder_.Path().string(), kName, path, nullptr, kTimeoutMs);
    }

    testing::TempFolder folder_;
    testing::TestDevice device_;
    std::unique_ptr<SingleInstance> instance_;
    int raises_ = 0;
    HandOverQueue handOver_;
};

TEST_F(StartUpHandOverTest, ASecondStartDuringTheFirstBoxIsAnsweredAndOpenedAfterIt) {
    Listen();
    std::u16string first;
    std::u16string second;
    std::vector<SecondStartOutcome> outcomes;
    int deliveredDuringBox = -1;
    device_.host.onBoxShown = [&](const MessageBoxRequest&) {
        if (!outcomes.empty()) return;
        first = PutCourseware("first.qel", 1);
        second = PutCourseware("second.qel", 2);
        outcomes.push_back(SecondStart(first));
        outcomes.push_back(SecondStart(u""));
        outcomes.push_back(SecondStart(second));
        // The box's own loop delivers posted events: none may reach the core yet.
        deliveredDuringBox = device_.host.PumpPosted();
    };

    ASSERT_TRUE(StartRunningProgram(device_.ctx, u"", handOver_));

    ASSERT_EQ(device_.host.boxes.size(), 1u);
    EXPECT_EQ(device_.host.boxes[0].request.text, u"没有可用课件！");
    const auto& calls = device_.host.calls;
    const auto shown = std::find(calls.begin(), calls.end(), "ShowMainWindow");
    EXPECT_LT(shown, std::find(calls.begin(), calls.end(), "MessageBox"));
    ASSERT_EQ(outcomes.size(), 3u);
    for (const SecondStartOutcome& outcome : outcomes) {
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(outcome.error, "");
    }
    EXPECT_EQ(deliveredDuringBox, 0);
    EXPECT_EQ(device_.ctx.screenMode, kHomeScreen);

    // After start-up the two paths arrive in the order they were handed over:
    // the second courseware is the one left open.
    EXPECT_EQ(device_.host.PumpPosted(), 2);
    EXPECT_EQ(raises_, 3);
    EXPECT_EQ(device_.ctx.screenMode, kSentenceScreen);
    EXPECT_EQ(device_.ctx.currentCourse.Path(), second);

    // Later second starts pass straight through.
    EXPECT_EQ(SecondStart(first).exitCode, 0);
    EXPECT_EQ(device_.host.PumpPosted(), 1);
    EXPECT_EQ(device_.ctx.currentCourse.Path(), first);
    TearDownMainWindow(device_.ctx);
}

TEST_F(StartUpHandOverTest, AFailedStartUpDeliversNothing) {
    Listen();
    // A folder where qel.cfg should be: the configuration cannot be opened.
    std::filesystem::create_directories(device_.ConfigPath());
    device_.host.onBoxShown = [&](const MessageBoxRequest&) {
        EXPECT_EQ(SecondStart(u"").exitCode, 0);
    };
    EXPECT_FALSE(StartRunningProgram(device_.ctx, u"", handOver_));
    ASSERT_EQ(device_.host.boxes.size(), 1u);
    EXPECT_EQ(device_.host.boxes[0].request.text, u"打开配置文件失败！");
    EXPECT_EQ(device_.host.PumpPosted(), 0);
    EXPECT_EQ(raises_, 0);
}

// A running program with a courseware of each type open, handed the path of
// that courseware again (a second double-click on it).
struct OpenCourseCase {
    const char* name;
    std::uint8_t courseType;
    std::function<qelgen::Image()> build;
};

qelgen::Image TextCourseOfType(std::uint8_t type, void (*body)(qelgen::ByteWriter&)) {
    qelgen::CoursewarePlan plan;
    plan.courseType = type;
    plan.title = u"Text";
    return qelgen::BuildCourseware(plan, body);
}

qelgen::Image ListeningCourse() {
    qelgen::CoursewarePlan plan;
    plan.courseType = kListeningCourse;
    plan.title = u"Listening";
    return qelgen::BuildListenCourse(plan, testing::SecondSentences(4));
}

class OpenCourseHandOverTest : public StartUpHandOverTest {
protected:
    // Starts the running program with the case's courseware open.
    void StartWithTheCourseOpen(const OpenCourseCase& course) {
        std::vector<std::uint8_t> config(config::kSize, 0);
        config[0] = config::kMarker;
        testing::WriteHostFile(device_.ConfigPath(), config);
        std::filesystem::create_directories(device_.DataFolder() / "Verbanta");
        testing::WriteHostFile(CourseHostPath(), course.build().bytes);
        Listen();
        ASSERT_TRUE(StartRunningProgram(device_.ctx, kCoursePath, handOver_));
        ASSERT_EQ(device_.ctx.screenMode, course.courseType);
        ASSERT_EQ(device_.ctx.currentCourse.Path(), kCoursePath);
        // The learner moves on in the screen, so that it has a state of its own.
        UiEvent down;
        down.kind = UiEventKind::KeyDown;
        down.a = vk::Down;
        device_.host.Deliver(down);
    }
    std::filesystem::path CourseHostPath() const {
        return device_.DataFolder() / "Verbanta" / "course.qel";
    }
    std::vector<std::u16string> BoxTexts() const {
        std::vector<std::u16string> texts;
        for (const auto& box : device_.host.boxes) texts.push_back(box.request.text);
        return texts;
    }

    static constexpr char16_t kCoursePath[] = u"\\My Documents\\Verbanta\\course.qel";
};

// The path a second start hands over: as the courseware was opened, or in
// other letters (device paths are looked up without regard to case).
struct HandedOverPath {
    const char* name;
    const char16_t* path;
};

class OpenCourseHandedOverTest
    : public OpenCourseHandOverTest,
      public ::testing::WithParamInterface<std::tuple<OpenCourseCase, HandedOverPath>> {};

// It stays open as it stands: no box, the same file and screen state, the
// window raised; nothing is reopened.
TEST_P(OpenCourseHandedOverTest, StaysOpenAsItStands) {
    const auto& [course, handedOver] = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWithTheCourseOpen(course));
    AppContext& ctx = device_.ctx;
    const std::vector<std::u16string> boxesBefore = BoxTexts();
    const File* file = ctx.courseFile->file.get();
    const ScreenArea screen = ctx.screenArea;
    const int raisesBefore = raises_;

    EXPECT_EQ(SecondStart(handedOver.path).exitCode, 0);
    EXPECT_EQ(device_.host.PumpPosted(), 1);

    EXPECT_EQ(BoxTexts(), boxesBefore);
    EXPECT_EQ(raises_, raisesBefore + 1);
    EXPECT_EQ(ctx.screenMode, course.courseType);
    EXPECT_EQ(ctx.currentCourse.Path(), kCoursePath);
    ASSERT_TRUE(IsCourseFileOpen(ctx.courseFile.get()));
    EXPECT_EQ(ctx.courseFile->file.get(), file) << "reopened";
    EXPECT_EQ(std::memcmp(&ctx.screenArea, &screen, sizeof screen), 0) << "the screen started again";
    TearDownMainWindow(ctx);
}

INSTANTIATE_TEST_SUITE_P(
    CourseTypes, OpenCourseHandedOverTest,
    ::testing::Combine(
        ::testing::Values(
            OpenCourseCase{"listening", kListeningCourse, ListeningCourse},
            OpenCourseCase{"reading", kReadingCourse, [] { return TextCourseOfType(kReadingCourse, qelgen::WriteDemoReading); }},
            OpenCourseCase{"drill", kDrillCourse, [] { return testing::BuildDrill(testing::NumberedDrill(3)); }},
            OpenCourseCase{"sentences", kSentenceCourse,
                           [] { return TextCourseOfType(kSentenceCourse, qelgen::WriteDemoSentences); }},
            OpenCourseCase{"exam", kExamCourse, [] { return testing::BuildExam(qelgen::DemoExam()); }}),
        ::testing::Values(HandedOverPath{"as_opened", u"\\My Documents\\Verbanta\\course.qel"},
                          HandedOverPath{"in_other_letters", u"\\my documents\\VERBANTA\\Course.QEL"})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// Another courseware copied over the open one's file, in place: it is not the
// courseware that is open, and its opening fails as it always did while the
// open one holds the file.
TEST_F(OpenCourseHandOverTest, AnotherCoursewareCopiedOverItIsRefused) {
    ASSERT_NO_FATAL_FAILURE(StartWithTheCourseOpen(
        {"sentences", kSentenceCourse,
         [] { return TextCourseOfType(kSentenceCourse, qelgen::WriteDemoSentences); }}));
    AppContext& ctx = device_.ctx;
    const File* file = ctx.courseFile->file.get();
    qelgen::CoursewarePlan other;
    other.courseType = kSentenceCourse;
    other.courseId = 77;
    other.title = u"Other";
    testing::WriteHostFile(CourseHostPath(), qelgen::BuildCourseware(other, qelgen::WriteDemoSentences).bytes);

    EXPECT_EQ(SecondStart(kCoursePath).exitCode, 0);
    EXPECT_EQ(device_.host.PumpPosted(), 1);

    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back(), u"course.qel\n\n操作失败！");
    EXPECT_EQ(ctx.courseFile->file.get(), file);
    TearDownMainWindow(ctx);
}

// The same courseware with more or fewer bytes, put in the open one's place
// as a new file (as a copy that replaces it does): the file at the path is
// not the one that is open, so it is opened in its stead.
struct SizeCase {
    const char* name;
    std::size_t openPadding;  // zero bytes after the courseware that is open
    std::size_t copyPadding;  // and after its copy
};

class CopyInItsPlaceTest : public OpenCourseHandOverTest,
                           public ::testing::WithParamInterface<SizeCase> {};

TEST_P(CopyInItsPlaceTest, ACopyOfAnotherSizeIsOpenedInsteadOfTheFileReplaced) {
    const auto sentences = [](std::size_t padding) {
        qelgen::Image course = TextCourseOfType(kSentenceCourse, qelgen::WriteDemoSentences);
        course.bytes.resize(course.bytes.size() + padding);
        return course;
    };
    const SizeCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWithTheCourseOpen(
        {"sentences", kSentenceCourse, [&] { return sentences(c.openPadding); }}));
    AppContext& ctx = device_.ctx;
    const std::vector<std::u16string> boxesBefore = BoxTexts();
    const std::vector<std::uint8_t> copy = sentences(c.copyPadding).bytes;
    const std::filesystem::path placed = CourseHostPath().string() + ".new";
    testing::WriteHostFile(placed, copy);
    std::filesystem::rename(placed, CourseHostPath());

    EXPECT_EQ(SecondStart(kCoursePath).exitCode, 0);
    EXPECT_EQ(device_.host.PumpPosted(), 1);

    EXPECT_EQ(BoxTexts(), boxesBefore);
    EXPECT_EQ(ctx.screenMode, kSentenceCourse);
    EXPECT_EQ(ctx.currentCourse.Path(), kCoursePath);
    ASSERT_TRUE(IsCourseFileOpen(ctx.courseFile.get()));
    EXPECT_EQ(ctx.courseFile->file->Size(), copy.size()) << "the file replaced is still open";
    TearDownMainWindow(ctx);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CopyInItsPlaceTest,
                         ::testing::Values(SizeCase{"larger", 0, 512}, SizeCase{"smaller", 512, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
