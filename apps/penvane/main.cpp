// Penvane, the touch-screen edition: options, the single-instance hand-over,
// the desktop host and the core's start-up, then the event loop.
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
#include "platform/utf8.h"
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/single_instance.h"
#include "platform/qt/qt_host.h"
#include "profiles/screen_profile.h"

namespace {

constexpr vane::Edition kEdition = vane::Edition::PocketPc;
constexpr char kInstanceName[] = "penvane";
constexpr int kForwardTimeoutMs = 5000;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr std::uintmax_t kMaxSettingsBytes = 1 << 20;

using Options = vane::CommandLineOptions;

// The device root (made ready) and the storage cards: those given, then the mounted media.
vane::posix::DevicePathMap MapDevice(const Options& options) {
    vane::posix::DeviceRoots roots;
    roots.deviceRoot = options.deviceRoot.empty() ? vane::posix::DefaultDeviceRoot(kEdition)
                                                  : std::filesystem::path(options.deviceRoot);
    // Without the folder the core reports that its configuration cannot be opened.
    if (!vane::posix::PrepareDeviceRoot(roots.deviceRoot))
        std::fprintf(stderr, "penvane: cannot prepare %s\n", roots.deviceRoot.c_str());
    roots.cards.assign(options.cards.begin(), options.cards.end());
    for (std::filesystem::path& card : vane::posix::DiscoverStorageCards())
        roots.cards.push_back(std::move(card));
    return vane::posix::DevicePathMap(std::move(roots));
}

// $XDG_CONFIG_HOME/penvane/settings.conf, else ~/.config/penvane/settings.conf.
std::filesystem::path DefaultSettingsFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/')
        return std::filesystem::path(config) / "penvane" / "settings.conf";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return {};
    return std::filesystem::path(home) / ".config" / "penvane" / "settings.conf";
}

// A missing settings file leaves every setting unconfigured; that is not an error.
vane::Settings ReadSettings(const std::filesystem::path& file) {
    vane::Settings settings;
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error)) return settings;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > kMaxSettingsBytes) {
        std::fprintf(stderr, "penvane: %s is not a settings file\n", file.c_str());
        return settings;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad()) {
        std::fprintf(stderr, "penvane: cannot read %s\n", file.c_str());
        return settings;
    }
    if (!vane::LoadSettings(text, settings))
        std::fprintf(stderr, "penvane: some lines of %s were not understood\n", file.c_str());
    return settings;
}

// The device path of the courseware among the file arguments, empty for none.
std::u16string CoursewareDevicePath(const std::vector<std::string>& files,
                                    const vane::posix::DevicePathMap& map) {
    std::vector<std::u16string> arguments;
    arguments.reserve(files.size());
    // A name that is not valid text cannot be a device path; it keeps its
    // place in the list so that the index still points at the right file.
    for (const std::string& file : files)
        arguments.push_back(vane::Utf8ToUtf16(file).value_or(std::u16string()));
    const std::optional<std::size_t> index = vane::ExtractCoursewarePath(arguments);
    if (!index) return {};
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(files[*index], error);
    if (error) return {};
    return map.ToDevice(absolute);
}

// A second start: hands the courseware (or nothing: raise only) to the
// running program. Its own failure is shown as a first start shows it.
int RunSecondStart(const std::string& runtimeDir, std::u16string_view devicePath,
                   const vane::Settings& settings, vane::posix::PosixFileSystem& files,
                   vane::posix::PosixClock& clock, const vane::ScreenProfile& profile,
                   char* programName) {
    const vane::SecondStartOutcome outcome = vane::HandToRunningProgram(
        runtimeDir, kInstanceName, devicePath, &settings, kForwardTimeoutMs);
    if (!outcome.error.empty()) std::fprintf(stderr, "%s\n", outcome.error.c_str());
    if (!outcome.failure.empty()) {
        int qtArgc = 1;
        char* qtArgv[] = {programName, nullptr};
        QApplication app(qtArgc, qtArgv);
        vane::qt::QtHost host(profile, files, clock);
        host.ShowMessageBox({outcome.failure, std::u16string(vane::kProductTitle),
                             vane::MessageBoxKind::Warning, false});
    }
    return outcome.exitCode;
}

// The running program: host, application object, hand-over queue and
// second-start listener, declared in the order that tears them down safely
// (listener first, host last).
int RunPrimary(const vane::ScreenProfile& profile, vane::posix::PosixFileSystem& files,
               vane::posix::PosixClock& clock, const vane::Settings& settings,
               std::u16string_view devicePath,
               std::unique_ptr<vane::posix::SingleInstance> instance) {
    vane::qt::QtHost host(profile, files, clock);
    host.SetWindowTitle(vane::kProductTitle);
    auto ctx = std::make_unique<vane::AppContext>();
    ctx->host = &host;
    ctx->profile = &profile;
    ctx->settings = &settings;
    host.SetEventSink([context = ctx.get()](const vane::UiEvent& event) {
        return vane::HandleMainWindowMessage(*context, event);
    });

    // Second starts are answered from here on, while start-up may still wait
    // for the learner in a box; what they hand over waits for the core. The
    // listener thread only posts to the host, never touching the window.
    vane::HandOverQueue handOver(host, [&host] { host.PostRaise(); });
    const std::unique_ptr<vane::posix::SingleInstance> listener = std::move(instance);
    if (listener) {
        listener->Listen(vane::ForwardedMessageHandler(
            [&handOver](std::vector<std::uint8_t> message) { handOver.Take(std::move(message)); }));
    }
    if (!vane::StartRunningProgram(*ctx, devicePath, handOver)) return kExitFailure;

    vane::StartPowerWatch(*ctx);
    const int exitCode = QApplication::exec();
    // The core shut down when its window closed; this covers a loop that ended otherwise.
    vane::TearDownMainWindow(*ctx);
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    // Options are read before the toolkit starts, so that help and mistakes
    // are answered without a display.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const vane::ParsedCommandLine parsed = vane::ParseCommandLine(kEdition, arguments);
    if (parsed.request == vane::CommandLineRequest::Help) {
        std::fputs(vane::CommandLineUsage(kEdition).c_str(), stdout);
        return 0;
    }
    if (parsed.request == vane::CommandLineRequest::Error) {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(),
                     vane::CommandLineUsage(kEdition).c_str());
        return kExitUsage;
    }
    const Options& options = parsed.options;

    vane::posix::PosixFileSystem files{MapDevice(options)};
    vane::posix::PosixClock clock;
    const vane::Settings settings = ReadSettings(
        options.settingsFile.empty() ? DefaultSettingsFile()
                                     : std::filesystem::path(options.settingsFile));
    const std::u16string devicePath = CoursewareDevicePath(options.files, files.Map());

    const std::string runtimeDir = vane::posix::RuntimeDirectory();
    std::string error;
    std::unique_ptr<vane::posix::SingleInstance> instance =
        vane::posix::SingleInstance::Acquire(runtimeDir, kInstanceName, &error);
    if (!instance && error.empty())
        return RunSecondStart(runtimeDir, devicePath, settings, files, clock, *options.profile,
                              argv[0]);
    if (!instance)
        std::fprintf(stderr, "penvane: %s; second starts will open another window\n",
                     error.c_str());

    // Qt is given the program's name only: every argument is ours, and Qt
    // takes its own settings from its environment (QT_QPA_PLATFORM, ...).
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    // The program leaves only when the core says so, after its shutdown.
    QApplication::setQuitOnLastWindowClosed(false);
    return RunPrimary(*options.profile, files, clock, settings, devicePath, std::move(instance));
}
