#include "apps/common/hand_over.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "core/config_file.h"
#include "core/forwarded_path.h"
#include "core/startup.h"
#include "tests/core/test_device.h"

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

TEST(SecondStart, TheRunningProgramRefusesADamagedMessage) {
    RunningProgram running;
    ASSERT_TRUE(running.Ready());
    Bytes damaged = EncodeForwardedPath(u"\\a.qel");
    damaged[0] = 'X';
    EXPECT_EQ(SingleInstance::SendToPrimary(running.Dir(), kName, damaged, kTimeoutMs),
              SingleInstance::Answer::Refused);
    EXPECT_TRUE(running.Delivered().empty());
}

}  // namespace
}  // namespace vane
