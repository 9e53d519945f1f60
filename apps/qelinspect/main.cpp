// qelinspect [--json] FILE...: what each courseware file holds. Exit status
// 0 when every file was read, 1 when any was refused, 2 on a usage error.
// qelinspect [--json] --audio FILE: the audio file as the player's own sources
// read it; exit status 0 when read, 1 when they cannot read it, 2 on misuse.
// qelinspect [--json] --package FILE: a package's entries with the reader's
// verdicts; exit status 0 when accepted, 1 when refused, 2 on misuse.
// qelinspect [--json] --index FILE: the records of a course index (qelkj.dat)
// and the player's verdict on it; exit status 0 when valid, else 1.
// The options come in any order before the files.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/qelinspect/inspect.h"
#include "apps/qelinspect/inspect_audio.h"
#include "apps/qelinspect/inspect_package.h"
#include "apps/qelinspect/inspect_index.h"
#include "apps/qelinspect/inspect_options.h"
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
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const std::optional<vane::InspectRequest> request = vane::ParseInspectArguments(arguments);
    if (!request) return Usage();
    const bool json = request->json;

    // Host paths reach the files through the device map, as the player's own do.
    vane::posix::PosixFileSystem files(vane::posix::DevicePathMap({"/", {}}));
    switch (request->kind) {
    case vane::InspectKind::Audio: return InspectAudio(files, request->files[0], json);
    case vane::InspectKind::Package: return InspectPackage(files, request->files[0], json);
    case vane::InspectKind::Index: return InspectIndex(files, request->files[0], json);
    case vane::InspectKind::Courseware: break;
    }
    int status = 0;
    for (const std::string& path : request->files) {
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
