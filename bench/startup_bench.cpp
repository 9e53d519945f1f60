// Start-up to the first painted frame: penvane on the demo library, up to
// its first painted home screen, against a bare Qt widget of the program's
// window size shown (the toolkit's own floor), both started as child
// processes in turn in one loop on the same platform: offscreen unless
// QT_QPA_PLATFORM says otherwise (QT_QPA_PLATFORM=xcb DISPLAY=:N for a
// virtual display). Each child ends itself right after its first frame.
// Counters, medians over the iterations:
// - ratio: the program's wall time over the bare widget's;
// - cpu_ratio: the same for user+system time, steadier on a busy machine;
// - peak_over_bare_MB: the program's peak resident memory less the widget's;
// - the two times and peaks themselves.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/qelgen/demo.h"

extern char** environ;

namespace vane {
namespace {

struct ChildRun {
    double wallMs = 0;
    double cpuMs = 0;
    int width = 0;  // the window's size at its first frame
    int height = 0;
    long peakKb = 0;  // the process's peak resident memory
};

double Milliseconds(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

// Runs program with arguments in env and waits for it; nullopt unless it
// reported a first frame.
std::optional<ChildRun> RunChild(const std::vector<std::string>& command,
                                 const std::vector<std::string>& env) {
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return std::nullopt;
    }
    std::string said;
    char block[256];
    for (ssize_t got; (got = ::read(out[0], block, sizeof block)) > 0;) said.append(block, static_cast<std::size_t>(got));
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return std::nullopt;
    const auto end = std::chrono::steady_clock::now();

    ChildRun run;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(said.c_str(), "first-frame %d %d %ld", &run.width, &run.height, &run.peakKb) != 3)
        return std::nullopt;
    run.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    run.cpuMs = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The demo library (made once per run) and a private runtime and config
// folder for every start, so that no start finds another's instance or the
// user's settings.
struct StartupScene {
    std::filesystem::path base;
    std::filesystem::path deviceRoot;
    bool ready = false;
    int runs = 0;

    StartupScene() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vane-bench-startup-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        base = pattern;
        deviceRoot = base / "device";
        ready = qelgen::WriteDemoTree(deviceRoot);
    }
    StartupScene(const StartupScene&) = delete;
    StartupScene& operator=(const StartupScene&) = delete;
    ~StartupScene() {
        std::error_code ignored;
        if (!base.empty()) std::filesystem::remove_all(base, ignored);
    }

    // The bench's own environment with the child's private folders and the platform.
    std::vector<std::string> Environment() {
        const std::filesystem::path own = base / ("run" + std::to_string(++runs));
        std::filesystem::create_directories(own / "config");
        std::filesystem::permissions(own, std::filesystem::perms::owner_all);
        std::vector<std::string> env;
        bool platform = false;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            if (entry.starts_with("XDG_RUNTIME_DIR=") || entry.starts_with("XDG_CONFIG_HOME=")) continue;
            platform = platform || entry.starts_with("QT_QPA_PLATFORM=");
            env.push_back(entry);
        }
        if (!platform) env.push_back("QT_QPA_PLATFORM=offscreen");
        env.push_back("XDG_RUNTIME_DIR=" + own.string());
        env.push_back("XDG_CONFIG_HOME=" + (own / "config").string());
        return env;
    }
};

void BM_StartupToFirstFrame(benchmark::State& state) {
    StartupScene scene;
    if (!scene.ready) {
        state.SkipWithError("the demo library could not be written");
        return;
    }
    const std::vector<std::string> program = {VANE_PENVANE_FIRST_FRAME, "--device-root",
                                              scene.deviceRoot.string()};
    // One start first, unmeasured: it tells the window's size and warms the
    // file cache for both.
    const std::optional<ChildRun> first = RunChild(program, scene.Environment());
    if (!first) {
        state.SkipWithError("penvane did not paint a first frame");
        return;
    }
    const std::vector<std::string> bare = {VANE_BARE_WINDOW, std::to_string(first->width),
                                           std::to_string(first->height)};
    if (!RunChild(bare, scene.Environment())) {
        state.SkipWithError("the bare widget did not paint a first frame");
        return;
    }
    std::vector<double> wall[2], cpu[2], peak[2];
    for (auto _ : state) {
        const std::optional<ChildRun> floor = RunChild(bare, scene.Environment());
        const std::optional<ChildRun> measured = RunChild(program, scene.Environment());
        if (!floor || !measured) {
            state.SkipWithError("a start did not paint a first frame");
            return;
        }
        int side = 0;
        for (const ChildRun& run : {*floor, *measured}) {
            wall[side].push_back(run.wallMs);
            cpu[side].push_back(run.cpuMs);
            peak[side].push_back(static_cast<double>(run.peakKb) / 1024);
            ++side;
        }
    }
    state.SetLabel(std::to_string(first->width) + "x" + std::to_string(first->height));
    state.counters["bare_ms"] = Median(wall[0]);
    state.counters["program_ms"] = Median(wall[1]);
    state.counters["ratio"] = Median(wall[1]) / Median(wall[0]);
    state.counters["cpu_ratio"] = Median(cpu[1]) / Median(cpu[0]);
    state.counters["bare_peak_MB"] = Median(peak[0]);
    state.counters["program_peak_MB"] = Median(peak[1]);
    state.counters["peak_over_bare_MB"] = Median(peak[1]) - Median(peak[0]);
}

BENCHMARK(BM_StartupToFirstFrame)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vane
