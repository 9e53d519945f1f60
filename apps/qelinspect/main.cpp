// qelinspect [--json] FILE...: what each courseware file holds. Exit status
// 0 when every file was read, 1 when any was refused, 2 on a usage error.
// qelinspect [--json] --audio FILE: the audio file as the player's own sources
// read it; exit status 0 when read, 1 when they cannot read it, 2 on misuse.
// qelinspect [--json] --package FILE: a package's entries with the reader's
// verdicts; exit status 0 when accepted, 1 when refused, 2 on misuse.
// qelinspect [--json] --index FILE: the records of a course index (qelkj.dat)
// and the player's verdict on it; exit status 0 when valid, else 1.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "apps/qelinspect/inspect.h"
#include "apps/qelinspect/inspect_audio.h"
#include "apps/qelinspect/inspect_package.h"
#include "apps/qelinspect/inspect_index.h"
#include "platform/posix/posix_files.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: qelinspect [--json] FILE...\n       qelinspect [--json] --audio FILE\n"
                 "       qelinspect [--json] --package FILE\n       qelinspect [--json] --index FILE\n");
    return 2;
}

// A host path opened for reading through the device map, as the player's own
// files are; null when it cannot be.
vane::FileHandle OpenHostFile(vane::posix::PosixFileSystem& files, const std::string& path) {
    const std::u16string device = files.Map().ToDevice(path);
    return device.empty() ? nullptr : files.Open(device, vane::OpenMode::ReadExisting);
}

// A file that opens beside a writer but not for a shared read is held open
// by a writer, such as a running player: in use, not unreadable.
bool HeldOpenByWriter(vane::posix::PosixFileSystem& files, const std::string& path) {
    const std::u16string device = files.Map().ToDevice(path);
    return !device.empty() && files.Open(device, vane::OpenMode::ReadBesideWriter) != nullptr;
}

int InspectAudio(vane::posix::PosixFileSystem& files, const std::string& path, bool json) {
    const std::optional<vane::AudioFileInfo> info = vane::DescribeAudioFile(OpenHostFile(files, path));
    if (!info) {
        std::fprintf(stderr, "%s: no MP3 or WAV audio the player can read\n", path.c_str());
        return 1;
    }
    const std::string out = json ? vane::FormatAudioJson(*info) + "\n" : vane::FormatAudioText(path, *info);
    std::fputs(out.c_str(), stdout);
    return 0;
}

int InspectPackage(vane::posix::PosixFileSystem& files, const std::string& path, bool json) {
    const vane::FileHandle file = OpenHostFile(files, path);
    const vane::Package package = file ? vane::ReadPackage(*file) : vane::Package{};
    const std::string out = json ? vane::FormatPackageJson(path, package) + "\n"
                                 : vane::FormatPackageText(path, package);
    std::fputs(out.c_str(), stdout);
    return package.Accepted() ? 0 : 1;
}

int InspectIndex(vane::posix::PosixFileSystem& files, const std::string& path, bool json) {
    const vane::FileHandle file = OpenHostFile(files, path);
    if (!file) {
        std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
        return 1;
    }
    const vane::IndexInspection inspection =
        vane::InspectCourseIndex(vane::ReadCourseIndexBytes(*file), path);
    const std::string out =
        json ? vane::FormatIndexJson(inspection) + "\n" : vane::FormatIndexText(inspection);
    std::fputs(out.c_str(), stdout);
    return inspection.verdict.error == vane::CourseIndexError::None ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    bool json = false;
    std::vector<std::string> paths;
    std::optional<std::string> audio;
    std::optional<std::string> package;
    std::optional<std::string> index;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--json") {
            json = true;
        } else if (options && arg == "--audio") {
            if (audio || ++i == argc) return Usage();
            audio = argv[i];
        } else if (options && arg == "--package") {
            if (package || ++i == argc) return Usage();
            package = argv[i];
        } else if (options && arg == "--index") {
            if (index || ++i == argc) return Usage();
            index = argv[i];
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            return Usage();
        } else {
            paths.emplace_back(arg);
        }
    }
    // Either courseware files, one audio file, one package or one index.
    if ((audio ? 1 : 0) + (package ? 1 : 0) + (index ? 1 : 0) > 1) return Usage();
    if (audio || package || index ? !paths.empty() : paths.empty()) return Usage();

    // Host paths reach the files through the device map, as the player's own do.
    vane::posix::PosixFileSystem files(vane::posix::DevicePathMap({"/", {}}));
    if (audio) return InspectAudio(files, *audio, json);
    if (package) return InspectPackage(files, *package, json);
    if (index) return InspectIndex(files, *index, json);
    int status = 0;
    for (const std::string& path : paths) {
        vane::Inspection inspection;
        inspection.path = path;
        if (vane::FileHandle file = OpenHostFile(files, path))
            inspection = vane::InspectCourseware(*file, path);
        else
            inspection.inUse = HeldOpenByWriter(files, path);
        if (!vane::InspectionSucceeded(inspection)) status = 1;
        const std::string line = json ? vane::FormatJson(inspection) + "\n" : vane::FormatText(inspection);
        std::fputs(line.c_str(), stdout);
    }
    return status;
}
