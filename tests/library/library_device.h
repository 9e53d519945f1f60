// A set-up program whose courseware folder holds courseware written by
// qelgen: the ground the library, index and list tests stand on.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "library/course_library.h"
#include "tests/core/test_device.h"

namespace vane::testing {

struct CourseFilePlan {
    std::string name;  // under "My Documents\Verbanta"
    std::uint8_t type = 2;
    std::u16string title;
    std::uint32_t courseId = 1;
};

class LibraryDevice {
public:
    // Sets up the main window over a data folder with an empty qel.cfg and
    // a courseware folder; screens are fakes that always enter.
    LibraryDevice();
    ~LibraryDevice();

    AppContext& ctx() { return device.ctx; }
    std::filesystem::path Folder() const { return device.DataFolder() / "Verbanta"; }
    std::filesystem::path IndexPath() const { return device.DataFolder() / "qelkj.dat"; }

    // Writes a courseware; returns its device path.
    std::u16string Put(const CourseFilePlan& plan);
    void PutAll(const std::vector<CourseFilePlan>& plans);
    // Writes bytes at a host path below the courseware folder.
    std::u16string PutBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);

    TestDevice device;
};

// The titles of a library's entries that are not deleted, in library order.
std::vector<std::u16string> TitlesOf(const CourseLibrary& library);

}  // namespace vane::testing
