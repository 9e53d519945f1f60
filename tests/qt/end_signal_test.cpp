// The signals that ask the program to end (SIGTERM, SIGHUP, SIGINT) run the
// shutdown that closing the window runs, from the event loop: a box or
// dialog that waits for the learner ends as cancelled first, and the core is
// never shut down from inside one. The real program, sent the signals, then
// leaves the files exactly as closing its window leaves them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "apps/common/hand_over.h"
#include "core/message_box.h"
#include "core/settings_dialogs.h"
#include "platform/posix/end_signals.h"
#include "platform/qt/modal_dialog.h"
#include "tests/qt/box_watch.h"
#include "tests/qt/end_left_dialog.h"
#include "tests/qt/program_on_qt.h"
#include "tools/qelgen/container.h"
#include "tools/qelgen/demo.h"
#include "tools/qelgen/text_demo.h"

extern char** environ;

namespace vane::qt {
namespace {

namespace fs = std::filesystem;

constexpr int kGiveUpMs = 20000;
// A raised signal is in the pipe at once: the next pass of the event loop
// sees it. Far more passes than that mean it was not acted on.
constexpr int kLoopPassesForASignal = 1000;

// Runs the event loop until the program quits; 99 when it never does.
int RunUntilQuit() {
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    giveUp.start(kGiveUpMs);
    return QApplication::exec();
}

std::unique_ptr<posix::EndSignals> CatchEndSignals(QtHost& host) {
    std::string error;
    std::unique_ptr<posix::EndSignals> caught = posix::EndSignals::Install(&error);
    EXPECT_TRUE(caught) << error;
    if (caught) host.CloseOnEndSignals(*caught);
    return caught;
}

TEST(EndSignalOnQt, ASignalClosesTheProgramThroughItsShutdown) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        ProgramOnQt program;
        ASSERT_TRUE(program.SetUpAndShow());
        const auto caught = CatchEndSignals(program.host);
        ASSERT_TRUE(caught);
        QTimer::singleShot(0, [signal] { std::raise(signal); });
        EXPECT_EQ(RunUntilQuit(), 0);
        EXPECT_FALSE(program.ctx->shell.instance);
        EXPECT_FALSE(program.host.IsMainWindowVisible());
    }
}

TEST(EndSignalOnQt, AStartUpBoxEndsAndTheShutdownWaitsForTheEndOfStartUp) {
    ProgramOnQt program;
    ASSERT_TRUE(program.root.isValid());
    const auto caught = CatchEndSignals(program.host);
    ASSERT_TRUE(caught);
    int boxes = 0;
    BoxWatchdog watchdog(kLoopPassesForASignal);
    BoxWatch watch([&](QMessageBox& box) {
        // The box is not answered: the signal must end it.
        if (++boxes != 1) return;
        std::raise(SIGTERM);
        watchdog.Arm(box);
    });
    HandOverQueue handOver(program.host, [] {});
    ASSERT_TRUE(StartRunningProgram(*program.ctx, u"\\My Documents\\gone.qel", handOver));
    EXPECT_FALSE(watchdog.Fired()) << "the signal left the box open";
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(program.ctx->shell.instance) << "no shutdown from inside the box";
    EXPECT_EQ(RunUntilQuit(), 0);
    EXPECT_FALSE(program.ctx->shell.instance);
}

// The core asks for a box after the signal came (one flow's next box, once
// the first was ended by the signal): it returns at once, as answered No,
// without showing, and the program ends.
TEST(EndSignalOnQt, ABoxAskedForAfterTheSignalReturnsAtOnceAndTheProgramEnds) {
    ProgramOnQt program;
    ASSERT_TRUE(program.SetUpAndShow());
    const auto caught = CatchEndSignals(program.host);
    ASSERT_TRUE(caught);
    int boxes = 0;
    BoxWatchdog watchdog(kLoopPassesForASignal);
    BoxWatch watch([&](QMessageBox& box) {
        if (++boxes == 1) {
            std::raise(SIGTERM);
            watchdog.Arm(box);
        } else {
            box.reject();  // opened after the signal: the test fails, and ends
        }
    });
    int later = -1;
    QTimer::singleShot(0, [&] {
        ShowMessage(*program.ctx, u"first", kMessageInfo);
        later = ShowMessage(*program.ctx, u"second?", kMessageQuestion);
    });
    EXPECT_EQ(RunUntilQuit(), 0);
    EXPECT_FALSE(watchdog.Fired()) << "the signal left the first box open";
    EXPECT_EQ(boxes, 1) << "a box opened after the signal";
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(program.ctx->shell.instance);
}

// The dialog's twin: a dialog asked for after the signal (the flow's next
// step, once its box was ended by the signal) is cancelled before it shows,
// stores nothing, and the program ends.
TEST(EndSignalOnQt, ADialogAskedForAfterTheSignalIsCancelledAtOnceAndTheProgramEnds) {
    ProgramOnQt program;
    ASSERT_TRUE(program.SetUpAndShow());
    QtHost& host = program.host;
    AppContext& ctx = *program.ctx;
    const auto caught = CatchEndSignals(host);
    ASSERT_TRUE(caught);
    BoxWatchdog watchdog(kLoopPassesForASignal);
    BoxWatch watch([&](QMessageBox& box) {
        std::raise(SIGTERM);
        watchdog.Arm(box);
    });
    // A dialog shown after the signal fails the test; it is ended so that
    // the shutdown it holds up goes on.
    int dialogsShown = 0;
    QTimer dialogWatch;
    QObject::connect(&dialogWatch, &QTimer::timeout, [&] {
        ModalDialog* dialog = host.TopDialog();
        if (dialog == nullptr || dialog->Ended()) return;
        ++dialogsShown;
        dialog->End(0);
    });
    dialogWatch.start(5);
    ctx.screenMode = kListeningScreen;
    ctx.modeSettings = {1, 1, 9, 2, 3, 4, 0, 0, 0, 0, 0, 0};
    const ModeSettingsBytes before = ctx.modeSettings;

    int result = -1;
    QTimer::singleShot(0, [&] {
        ShowMessage(ctx, u"first", kMessageInfo);
        result = RunListeningSettingsDialog(ctx);
        ctx.screenMode = kHomeScreen;
    });
    EXPECT_EQ(RunUntilQuit(), 0);
    EXPECT_FALSE(watchdog.Fired()) << "the signal left the box open";
    EXPECT_EQ(dialogsShown, 0) << "a dialog opened after the signal";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ctx.modeSettings, before);
    EXPECT_FALSE(ctx.shell.instance);
}

TEST(EndSignalOnQt, ADialogEndsAsCancelledBeforeTheShutdown) {
    ProgramOnQt program;
    ASSERT_TRUE(program.SetUpAndShow());
    QtHost& host = program.host;
    AppContext& ctx = *program.ctx;
    const auto caught = CatchEndSignals(host);
    ASSERT_TRUE(caught);
    ctx.screenMode = kListeningScreen;
    ctx.modeSettings = {1, 1, 9, 2, 3, 4, 0, 0, 0, 0, 0, 0};
    const ModeSettingsBytes before = ctx.modeSettings;

    int result = -1;
    bool setUpAfterDialog = false;
    QTimer::singleShot(0, [&] {
        result = RunListeningSettingsDialog(ctx);
        setUpAfterDialog = ctx.shell.instance;
        ctx.screenMode = kHomeScreen;
    });
    QTimer raiseInDialog;
    QObject::connect(&raiseInDialog, &QTimer::timeout, [&] {
        if (host.TopDialog() == nullptr) return;
        raiseInDialog.stop();
        std::raise(SIGINT);
    });
    raiseInDialog.start(5);
    {
        const EndLeftDialog guard{host};
        EXPECT_EQ(RunUntilQuit(), 0);
    }
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(setUpAfterDialog) << "no shutdown from inside the dialog";
    EXPECT_EQ(ctx.modeSettings, before);
    EXPECT_FALSE(ctx.shell.instance);
}

// ---- The real program --------------------------------------------------

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const char16_t kCourse[] = u"\\My Documents\\Verbanta\\reading.qel";

// A device root with a qel.cfg from an earlier run and a reading course.
void PrepareRoot(const fs::path& root) {
    fs::create_directories(root / "My Documents" / "Verbanta");
    std::string config(config::kSize, '\0');
    config[0] = static_cast<char>(config::kMarker);
    std::ofstream(root / "My Documents" / "qel.cfg", std::ios::binary) << config;
    qelgen::CoursewarePlan plan;
    plan.courseType = 2;
    plan.title = u"Reading";
    plan.workSize = 65536;
    ASSERT_TRUE(qelgen::WriteFileBytes(root / "My Documents" / "Verbanta" / "reading.qel",
                                       qelgen::BuildCourseware(plan, qelgen::WriteDemoReading).bytes));
}

// The files as closing the window leaves them, with the course opened at start.
struct Files {
    std::vector<std::uint8_t> config;
    std::vector<std::uint8_t> course;
};

Files Read(const fs::path& root) {
    return {ReadBytes(root / "My Documents" / "qel.cfg"),
            ReadBytes(root / "My Documents" / "Verbanta" / "reading.qel")};
}

Files ClosedThroughTheWindow() {
    ProgramOnQt program(ProfileId::Vga);
    if (!program.root.isValid()) return {};
    PrepareRoot(program.rootPath);
    if (!SetUpMainWindow(*program.ctx, kCourse)) return {};
    program.host.ShowMainWindow();
    QWidget& window = *program.host.Window();
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    EXPECT_EQ(RunUntilQuit(), 0);
    return Read(program.rootPath);
}

struct SignalCase {
    const char* name;
    std::vector<int> sent;  // one right after another
};

class EndSignalProgram : public ::testing::TestWithParam<SignalCase> {};

TEST_P(EndSignalProgram, LeavesTheFilesAsClosingTheWindowDoes) {
    const Files closed = ClosedThroughTheWindow();
    ASSERT_FALSE(closed.config.empty());

    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const fs::path base(scratch.path().toStdString());
    const fs::path root = base / "device";
    const fs::path data = base / "data";
    const fs::path runtime = base / "runtime";
    PrepareRoot(root);
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    const Files before = Read(root);
    ASSERT_NE(before.config, closed.config) << "closing writes qel.cfg";

    // The test's environment (the sanitizers' options among it), with the
    // program's folders of its own.
    std::vector<std::string> environment = {
        "QT_QPA_PLATFORM=offscreen", "XDG_DATA_HOME=" + data.string(),
        "XDG_CONFIG_HOME=" + base.string(), "XDG_RUNTIME_DIR=" + runtime.string()};
    const std::size_t own = environment.size();
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view inherited(*entry);
        const auto sameName = [&](std::size_t i) {
            const std::string& set = environment[i];
            return inherited.substr(0, set.find('=') + 1) == set.substr(0, set.find('=') + 1);
        };
        bool replaced = false;
        for (std::size_t i = 0; i < own; ++i) replaced = replaced || sameName(i);
        if (!replaced) environment.emplace_back(inherited);
    }
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = {PENVANE_PATH, "--device-root", root.string(),
                                          (root / "My Documents" / "Verbanta" / "reading.qel").string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);

    // Start-up ends by registering the file types: the program then runs
    // with its courseware open.
    const fs::path registered = data / "applications" / "penvane.desktop";
    int status = 0;
    bool running = true;
    for (int poll = 0; poll < 2000 && running && !fs::exists(registered); ++poll) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        running = waitpid(pid, &status, WNOHANG) == 0;
    }
    ASSERT_TRUE(running) << "the program ended by itself";
    ASSERT_TRUE(fs::exists(registered)) << "the program did not start";
    for (const int signal : GetParam().sent) ASSERT_EQ(kill(pid, signal), 0);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);

    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const Files after = Read(root);
    EXPECT_EQ(after.config, closed.config);
    EXPECT_EQ(after.course, closed.course);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignalProgram,
                         ::testing::Values(SignalCase{"term", {SIGTERM}}, SignalCase{"hangup", {SIGHUP}},
                                           SignalCase{"interrupt_then_two_more", {SIGINT, SIGTERM, SIGHUP}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane::qt
