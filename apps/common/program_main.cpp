#include "apps/common/program_main.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <QApplication>

#include "apps/common/hand_over.h"
#include "core/app_context.h"
#include "core/command_line.h"
#include "core/main_window.h"
#include "core/message_table.h"
#include "core/settings.h"
#include "core/startup.h"
#include "platform/posix/device_paths.h"
#include "platform/posix/end_signals.h"
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/single_instance.h"
#include "platform/qt/application_start.h"
#include "platform/qt/qt_host.h"
#include "platform/utf8.h"

namespace vane {
namespace {

constexpr int kForwardTimeoutMs = 5000;
// Between two attempts to reach a running program that is starting or closing.
constexpr std::chrono::milliseconds kRetryPause{100};
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr std::uintmax_t kMaxSettingsBytes = 1 << 20;

using Options = CommandLineOptions;

// What the front end knows of the program it runs.
struct Program {
    Edition edition;
    std::string name;  // "penvane" or "keyvane": messages, folders, the instance
    char* path;        // argv[0], the one argument the toolkit is given
};

// The device root (made ready) and the storage cards: those given, then the mounted media.
posix::DevicePathMap MapDevice(const Program& program, const Options& options) {
    posix::DeviceRoots roots;
    roots.deviceRoot = options.deviceRoot.empty() ? posix::DefaultDeviceRoot(program.edition)
                                                  : std::filesystem::path(options.deviceRoot);
    // Without the folder the core reports that its configuration cannot be opened.
    if (!posix::PrepareDeviceRoot(roots.deviceRoot))
        std::fprintf(stderr, "%s: cannot prepare %s\n", program.name.c_str(),
                     roots.deviceRoot.c_str());
    roots.cards.assign(options.cards.begin(), options.cards.end());
    for (std::filesystem::path& card : posix::DiscoverStorageCards())
        roots.cards.push_back(std::move(card));
    return posix::DevicePathMap(std::move(roots));
}

// $XDG_CONFIG_HOME/<program>/settings.conf, else ~/.config/<program>/settings.conf.
std::filesystem::path DefaultSettingsFile(const Program& program) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/')
        return std::filesystem::path(config) / program.name / "settings.conf";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return {};
    return std::filesystem::path(home) / ".config" / program.name / "settings.conf";
}

// The usage text, with the defaults this start would use.
std::string Usage(const Program& program) {
    return CommandLineUsage(program.edition, DefaultSettingsFile(program).string(),
                            posix::DefaultDeviceRoot(program.edition).string());
}

// A missing settings file leaves every setting unconfigured; that is not an error.
Settings ReadSettings(const Program& program, const std::filesystem::path& file) {
    Settings settings;
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error)) return settings;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    const char* name = program.name.c_str();
    if (error || size > kMaxSettingsBytes) {
        std::fprintf(stderr, "%s: %s is not a settings file\n", name, file.c_str());
        return settings;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad()) {
        std::fprintf(stderr, "%s: cannot read %s\n", name, file.c_str());
        return settings;
    }
    if (!LoadSettings(text, settings))
        std::fprintf(stderr, "%s: some lines of %s were not understood\n", name, file.c_str());
    return settings;
}

// The device path of the courseware among the file arguments, empty for none.
std::u16string CoursewareDevicePath(const std::vector<std::string>& files,
                                    const posix::DevicePathMap& map) {
    std::vector<std::u16string> arguments;
    arguments.reserve(files.size());
    // A name that is not valid text cannot be a device path; it keeps its
    // place in the list so that the index still points at the right file.
    for (const std::string& file : files)
        arguments.push_back(Utf8ToUtf16(file).value_or(std::u16string()));
    const std::optional<std::size_t> index = ExtractCoursewarePath(arguments);
    if (!index) return {};
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(files[*index], error);
    if (error) return {};
    return map.ToDevice(absolute);
}

// A second start that handed over (or failed to): its own failure is shown
// as a first start shows it.
int EndSecondStart(const Program& program, const SecondStartOutcome& outcome,
                   posix::PosixFileSystem& files, posix::PosixClock& clock,
                   const ScreenProfile& profile) {
    if (!outcome.error.empty()) std::fprintf(stderr, "%s\n", outcome.error.c_str());
    if (!outcome.failure.empty()) {
        int qtArgc = 1;
        char* qtArgv[] = {program.path, nullptr};
        const std::unique_ptr<QApplication> app = qt::StartApplication(program.name, qtArgc, qtArgv);
        qt::QtHost host(profile, files, clock);
        host.ShowMessageBox({outcome.failure, std::u16string(kProductTitle),
                             MessageBoxKind::Warning, false});
    }
    return outcome.exitCode;
}

// The running program: host, application object, hand-over queue and
// second-start listener, declared in the order that tears them down safely
// (listener first, host last).
int RunPrimary(const ScreenProfile& profile, posix::PosixFileSystem& files,
               posix::PosixClock& clock, const Settings& settings, std::u16string_view devicePath,
               std::unique_ptr<posix::SingleInstance> instance, posix::EndSignals* endSignals) {
    qt::QtHost host(profile, files, clock);
    host.SetWindowTitle(kProductTitle);
    // A signal that came since they were caught waits in the pipe: it ends
    // the program once start-up's boxes are answered or cancelled.
    if (endSignals) host.CloseOnEndSignals(*endSignals);
    auto ctx = std::make_unique<AppContext>();
    ctx->host = &host;
    ctx->profile = &profile;
    ctx->settings = &settings;

    // Second starts are answered from here on, while start-up may still wait
    // for the learner in a box; what they hand over waits for the core. The
    // listener thread only posts to the host, never touching the window.
    HandOverQueue handOver(host, [&host] { host.PostRaise(); });
    const std::unique_ptr<posix::SingleInstance> listener = std::move(instance);
    host.SetEventSink([context = ctx.get(), listener = listener.get()](const UiEvent& event) {
        const bool wasRunning = context->shell.instance;
        const int result = HandleMainWindowMessage(*context, event);
        // Once the core has shut down nothing handed over could be opened:
        // second starts find no listener and wait for this program to end.
        if (listener != nullptr && wasRunning && !context->shell.instance)
            listener->StopListening();
        return result;
    });
    if (listener) {
        listener->Listen(ForwardedMessageHandler(
            [&handOver](std::vector<std::uint8_t> message) { handOver.Take(std::move(message)); }));
    }
    if (!StartRunningProgram(*ctx, devicePath, handOver)) return kExitFailure;

    StartPowerWatch(*ctx);
    const int exitCode = QApplication::exec();
    if (listener) listener->StopListening();
    // The core shut down when its window closed; this covers a loop that ended otherwise.
    TearDownMainWindow(*ctx);
    return exitCode;
}

}  // namespace

int RunProgram(Edition edition, int argc, char** argv) {
    const Program program{edition, std::string(ProgramName(edition)), argv[0]};
    // Options are read before the toolkit starts, so that help and mistakes
    // are answered without a display.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const ParsedCommandLine parsed = ParseCommandLine(edition, arguments);
    if (parsed.request == CommandLineRequest::Help) {
        std::fputs(Usage(program).c_str(), stdout);
        return 0;
    }
    if (parsed.request == CommandLineRequest::Error) {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), Usage(program).c_str());
        return kExitUsage;
    }
    const Options& options = parsed.options;

    posix::PosixFileSystem files{MapDevice(program, options)};
    posix::PosixClock clock;
    const Settings settings =
        ReadSettings(program, options.settingsFile.empty()
                                  ? DefaultSettingsFile(program)
                                  : std::filesystem::path(options.settingsFile));
    const std::u16string devicePath = CoursewareDevicePath(options.files, files.Map());

    StartClaim claim = ClaimOrHandOver(posix::RuntimeDirectory(), program.name, devicePath,
                                       &settings, kForwardTimeoutMs,
                                       [](int) { std::this_thread::sleep_for(kRetryPause); });
    if (claim.handedOver)
        return EndSecondStart(program, claim.outcome, files, clock, *options.profile);
    if (!claim.primary)
        std::fprintf(stderr, "%s: %s; second starts will open another window\n",
                     program.name.c_str(), claim.error.c_str());

    // From here on the signals that ask the program to end run its shutdown.
    std::string signalError;
    const std::unique_ptr<posix::EndSignals> endSignals = posix::EndSignals::Install(&signalError);
    if (!endSignals)
        std::fprintf(stderr, "%s: %s; a signal will end the program without saving\n",
                     program.name.c_str(), signalError.c_str());

    // Qt is given the program's name only: every argument is ours, and Qt
    // takes its own settings from its environment (QT_QPA_PLATFORM, ...).
    int qtArgc = 1;
    char* qtArgv[] = {program.path, nullptr};
    const std::unique_ptr<QApplication> app = qt::StartApplication(program.name, qtArgc, qtArgv);
    // The program leaves only when the core says so, after its shutdown.
    QApplication::setQuitOnLastWindowClosed(false);
    return RunPrimary(*options.profile, files, clock, settings, devicePath,
                      std::move(claim.primary), endSignals.get());
}

}  // namespace vane
