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

#include "core/app_context.h"
#include "core/command_line.h"
#include "core/forwarded_path.h"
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

constexpr char kInstanceName[] = "penvane";
constexpr int kForwardTimeoutMs = 5000;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr std::uintmax_t kMaxSettingsBytes = 1 << 20;

struct Options {
    const vane::ScreenProfile* profile = &vane::DefaultProfile(vane::Edition::PocketPc);
    std::filesystem::path deviceRoot;    // empty: the edition's default
    std::vector<std::filesystem::path> cards;
    std::filesystem::path settingsFile;  // empty: the user's config folder
    std::vector<std::string> files;
};

void PrintUsage(std::FILE* to) {
    std::string profiles;
    for (const vane::ScreenProfile& profile : vane::AllProfiles()) {
        if (profile.edition != vane::Edition::PocketPc) continue;
        if (!profiles.empty()) profiles += ", ";
        profiles += profile.name;
    }
    std::fprintf(to,
                 "Usage: penvane [options] [file...]\n"
                 "  --profile NAME     screen profile: %s (default %s)\n"
                 "  --device-root DIR  folder holding the device's files\n"
                 "  --card DIR         folder shown as a storage card (repeatable)\n"
                 "  --settings FILE    settings file (default ~/.config/penvane/settings.conf)\n"
                 "  --help             show this text\n"
                 "A courseware (.qel) or package (.qep) among the files is opened.\n",
                 profiles.c_str(),
                 std::string(vane::DefaultProfile(vane::Edition::PocketPc).name).c_str());
}

// Our options out of the arguments Qt left; nullopt (with a message) on a bad one.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!arg.starts_with("--")) {
            options.files.emplace_back(arg);
            continue;
        }
        if (arg != "--profile" && arg != "--device-root" && arg != "--card" &&
            arg != "--settings") {
            std::fprintf(stderr, "penvane: unknown option %s\n", argv[i]);
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "penvane: %s needs a value\n", argv[i]);
            return std::nullopt;
        }
        const char* value = argv[++i];
        if (arg == "--profile") {
            options.profile = vane::FindProfile(vane::Edition::PocketPc, value);
            if (options.profile == nullptr) {
                std::fprintf(stderr, "penvane: unknown profile %s\n", value);
                return std::nullopt;
            }
        } else if (arg == "--device-root") {
            options.deviceRoot = value;
        } else if (arg == "--card") {
            options.cards.emplace_back(value);
        } else {
            options.settingsFile = value;
        }
    }
    return options;
}

// The device root (made ready) and the storage cards: those given, then the mounted media.
vane::posix::DevicePathMap MapDevice(const Options& options) {
    vane::posix::DeviceRoots roots;
    roots.deviceRoot = options.deviceRoot.empty()
                           ? vane::posix::DefaultDeviceRoot(vane::Edition::PocketPc)
                           : options.deviceRoot;
    // Without the folder the core reports that its configuration cannot be opened.
    if (!vane::posix::PrepareDeviceRoot(roots.deviceRoot))
        std::fprintf(stderr, "penvane: cannot prepare %s\n", roots.deviceRoot.c_str());
    roots.cards = options.cards;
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

// Hands the courseware (or nothing: raise only) to the running program.
int ForwardToRunningInstance(const std::string& runtimeDir, std::u16string_view devicePath) {
    std::vector<std::uint8_t> message;
    if (!devicePath.empty()) message = vane::EncodeForwardedPath(devicePath);
    if (!vane::posix::SingleInstance::SendToPrimary(runtimeDir, kInstanceName, message,
                                                    kForwardTimeoutMs)) {
        std::fprintf(stderr, "penvane: the running program did not answer\n");
        return kExitFailure;
    }
    return 0;
}

// The running program: host, application object and second-start listener,
// declared in the order that tears them down safely (listener first, host last).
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
    if (!vane::SetUpMainWindow(*ctx, devicePath)) return kExitFailure;

    // The listener thread only posts to the host, never touching the window.
    const std::unique_ptr<vane::posix::SingleInstance> listener = std::move(instance);
    if (listener) {
        listener->Listen([&host](std::vector<std::uint8_t> message) {
            if (!message.empty()) {
                vane::UiEvent forwarded;
                forwarded.kind = vane::UiEventKind::ForwardedPath;
                forwarded.payload = std::move(message);
                host.PostEvent(std::move(forwarded));
            }
            host.PostRaise();
        });
    }

    host.ShowMainWindow();
    vane::StartPowerWatch(*ctx);
    const int exitCode = QApplication::exec();
    // The core shut down when its window closed; this covers a loop that ended otherwise.
    vane::TearDownMainWindow(*ctx);
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before Qt starts, so that it works without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help") {
            PrintUsage(stdout);
            return 0;
        }
    }
    // Qt takes its own options (-platform ...) out of argv here.
    QApplication app(argc, argv);
    // The program leaves only when the core says so, after its shutdown.
    QApplication::setQuitOnLastWindowClosed(false);
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        PrintUsage(stderr);
        return kExitUsage;
    }

    vane::posix::PosixFileSystem files{MapDevice(*options)};
    vane::posix::PosixClock clock;
    const vane::Settings settings = ReadSettings(
        options->settingsFile.empty() ? DefaultSettingsFile() : options->settingsFile);
    const std::u16string devicePath = CoursewareDevicePath(options->files, files.Map());

    const std::string runtimeDir = vane::posix::RuntimeDirectory();
    std::string error;
    std::unique_ptr<vane::posix::SingleInstance> instance =
        vane::posix::SingleInstance::Acquire(runtimeDir, kInstanceName, &error);
    if (!instance) {
        if (error.empty()) return ForwardToRunningInstance(runtimeDir, devicePath);
        std::fprintf(stderr, "penvane: %s; second starts will open another window\n",
                     error.c_str());
    }
    return RunPrimary(*options->profile, files, clock, settings, devicePath, std::move(instance));
}
