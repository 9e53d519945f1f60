// qelinspect [--json] FILE...: what each courseware file holds. Exit status
// 0 when every file was read, 1 when any was refused (its header or its
// content), 2 on a usage error.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "apps/qelinspect/inspect.h"
#include "platform/posix/posix_files.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: qelinspect [--json] FILE...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool json = false;
    std::vector<std::string> paths;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--json") {
            json = true;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            return Usage();
        } else {
            paths.emplace_back(arg);
        }
    }
    if (paths.empty()) return Usage();

    // Host paths reach the files through the device map, as the player's own do.
    vane::posix::PosixFileSystem files(vane::posix::DevicePathMap({"/", {}}));
    int status = 0;
    for (const std::string& path : paths) {
        vane::Inspection inspection;
        inspection.path = path;
        const std::u16string device = files.Map().ToDevice(path);
        if (vane::FileHandle file = device.empty() ? nullptr : files.Open(device, vane::OpenMode::ReadExisting))
            inspection = vane::InspectCourseware(*file, path);
        if (!vane::InspectionSucceeded(inspection)) status = 1;
        const std::string line = json ? vane::FormatJson(inspection) + "\n" : vane::FormatText(inspection);
        std::fputs(line.c_str(), stdout);
    }
    return status;
}
