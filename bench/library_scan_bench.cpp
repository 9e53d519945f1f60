// The courseware library on a large device tree made by the writer: about
// 10,000 files in about 500 folders up to six deep, 300 of them courseware
// whose titles form series.
// - A full rebuild (index invalidated, library loaded by a scan, freed and
//   saved into the index) against a plain recursive walk of the same host
//   folder: readdir and lstat of every entry.
// - Loading from a valid index against reading the index file's bytes.

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/against_floor.h"
#include "core/app_context.h"
#include "library/course_index.h"
#include "library/course_library.h"
#include "platform/headless/headless_host.h"
#include "platform/posix/posix_files.h"
#include "tools/qelgen/container.h"

namespace vane {
namespace {

constexpr int kChains = 84;        // folders nested six deep: 504 folders
constexpr int kDepth = 6;
constexpr int kFilesPerFolder = 20;
constexpr int kCoursewareEvery = 33;  // about 300 courseware among the files

void WriteFile(const std::filesystem::path& path, const qelgen::Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The device tree, made once per run; its courseware folder is
// "\My Documents\Verbanta".
struct DeviceTree {
    std::filesystem::path root;
    std::filesystem::path shelf;
    int courseware = 0;
    int files = 0;

    DeviceTree() {
        root = std::filesystem::temp_directory_path() / ("vane-bench-library-" + std::to_string(::getpid()));
        shelf = root / "My Documents" / "Verbanta";
        const qelgen::Bytes other(512, 0x5A);
        int n = 0;
        for (int chain = 0; chain < kChains; ++chain) {
            std::filesystem::path folder = shelf;
            for (int depth = 0; depth < kDepth; ++depth) {
                // Short names: every courseware's entry fits the library.
                folder /= depth == 0 ? "c" + std::to_string(chain) : std::to_string(depth);
                std::filesystem::create_directories(folder);
                for (int k = 0; k < kFilesPerFolder; ++k, ++n) {
                    const std::string name = "file" + std::to_string(k);
                    if (n % kCoursewareEvery != 0) {
                        WriteFile(folder / (name + (k % 2 ? ".mp3" : ".txt")), other);
                        continue;
                    }
                    qelgen::CoursewarePlan plan;
                    plan.courseType = static_cast<std::uint8_t>(1 + courseware % 7);
                    plan.courseId = static_cast<std::uint32_t>(courseware + 1);
                    // Series of five, by the course's chain.
                    plan.title = u"Book" + std::u16string(1, static_cast<char16_t>(u'A' + courseware / 5 % 26)) +
                                 u"-" + std::u16string(1, static_cast<char16_t>(u'1' + courseware % 5));
                    WriteFile(folder / (name + ".qel"), qelgen::BuildCourseware(plan).bytes);
                    ++courseware;
                }
                files += kFilesPerFolder;
            }
        }
    }
    ~DeviceTree() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

DeviceTree& Tree() {
    static DeviceTree tree;
    return tree;
}

// The program's side: the device over the tree and a context holding its
// open index.
struct Device {
    posix::PosixFileSystem files{posix::DevicePathMap(posix::DeviceRoots{Tree().root, {}})};
    headless::HeadlessHost host{files};
    AppContext ctx;

    Device() {
        ctx.host = &host;
        ctx.courseIndexFile = files.Open(u"\\My Documents\\qelkj.dat", OpenMode::ReadWriteCreate);
    }
};

// The floor of any scan: every entry of the tree listed and looked at once.
std::size_t WalkTree(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    std::size_t seen = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) continue;
        ++seen;
        if (S_ISDIR(info.st_mode)) seen += WalkTree(path);
    }
    ::closedir(dir);
    return seen;
}

std::size_t Load(AppContext& ctx) {
    CourseLibraryPtr library = LoadCourseLibrary(ctx);
    const std::size_t count = library ? library->count : 0;
    FreeCourseLibrary(ctx, std::move(library));
    return count;
}

void RebuildAgainstWalk(benchmark::State& state) {
    Device device;
    const std::string shelf = Tree().shelf.string();
    std::size_t listed = 0;
    TimeAgainstFloor(
        state,
        [&] {
            InvalidateCourseIndex(device.ctx);
            listed = Load(device.ctx);
            benchmark::DoNotOptimize(listed);
        },
        [&] { benchmark::DoNotOptimize(WalkTree(shelf)); });
    device.host.calls.clear();
    if (listed != static_cast<std::size_t>(Tree().courseware))
        state.SkipWithError(("listed " + std::to_string(listed) + " of " + std::to_string(Tree().courseware)).c_str());
    state.counters["files"] = Tree().files;
    state.counters["courseware"] = static_cast<double>(listed);
}
BENCHMARK(RebuildAgainstWalk)->Unit(benchmark::kMillisecond);

void LoadIndexAgainstReadingIt(benchmark::State& state) {
    Device device;
    InvalidateCourseIndex(device.ctx);
    Load(device.ctx);
    const std::vector<std::uint8_t> expected = ReadCourseIndexBytes(*device.ctx.courseIndexFile);
    std::size_t listed = 0;
    TimeAgainstFloor(
        state,
        [&] {
            listed = Load(device.ctx);
            benchmark::DoNotOptimize(listed);
        },
        [&] { benchmark::DoNotOptimize(ReadCourseIndexBytes(*device.ctx.courseIndexFile)); });
    if (listed != static_cast<std::size_t>(Tree().courseware) || expected.size() < 3)
        state.SkipWithError("index not used");
    state.counters["index_bytes"] = static_cast<double>(expected.size());
}
BENCHMARK(LoadIndexAgainstReadingIt)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vane
