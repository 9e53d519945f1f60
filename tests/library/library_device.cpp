/*
 * Builds a test device for the library tests, with a courseware folder to write into. The
 * constructor writes a config file that is all zeros except for the marker byte. It then creates
 * the courseware folder, sets up the main window and replaces the installers of modes 1 to 7. Put
 * turns a plan into qelgen courseware bytes and hands them to PutBytes. PutBytes writes them below
 * Folder() and maps the host path to a device path. The destructor tears the main window down.
 */
#include "tests/library/library_device.h"

#include <gtest/gtest.h>

#include "core/config_file.h"
#include "core/startup.h"
#include "tools/qelgen/container.h"

namespace vane::testing {
namespace {

// Returning 0 accepts every enter and leave, so no mode switch in these tests can be refused.
int EnterAlways(AppContext&, int) { return 0; }
bool FakeScreen(AppContext& ctx) {
    ctx.handlers.enterLeave = EnterAlways;
    return true;
}

}  // namespace

LibraryDevice::LibraryDevice() {
    std::vector<std::uint8_t> config(config::kSize, 0);
    config[0] = config::kMarker;
    WriteHostFile(device.ConfigPath(), config);
    std::filesystem::create_directories(Folder());
    EXPECT_TRUE(SetUpMainWindow(ctx(), u""));
    // Mode 0 keeps its own installer; only modes 1 to 7 get the fake screen.
    for (int mode = 1; mode < 8; ++mode)
        ctx().installerOverrides[static_cast<std::size_t>(mode)] = FakeScreen;
}

LibraryDevice::~LibraryDevice() { TearDownMainWindow(ctx()); }

std::u16string LibraryDevice::Put(const CourseFilePlan& plan) {
    qelgen::CoursewarePlan course;
    course.courseType = plan.type;
    course.title = plan.title;
    course.courseId = plan.courseId;
    return PutBytes(plan.name, qelgen::BuildCourseware(course).bytes);
}

void LibraryDevice::PutAll(const std::vector<CourseFilePlan>& plans) {
    for (const CourseFilePlan& plan : plans) Put(plan);
}

std::u16string LibraryDevice::PutBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path host = Folder() / name;
    std::filesystem::create_directories(host.parent_path());
    WriteHostFile(host, bytes);
    return device.files.Map().ToDevice(host);
}

std::vector<std::u16string> TitlesOf(const CourseLibrary& library) {
    std::vector<std::u16string> titles;
    // Deleted entries are skipped, so the result can be shorter than Entries().
    for (const CourseEntry& entry : library.Entries())
        if (!entry.Deleted()) titles.emplace_back(entry.Title());
    return titles;
}

}  // namespace vane::testing
