// Packages over arbitrary bytes. The reader's verdict holds what it says: an
// accepted package has every entry, each with a safe name and its data inside
// the file, no byte of it shared with another entry. Unpacking it into an empty courseware folder succeeds exactly
// when the reader accepts it, writes there only the package's own names
// (the first copy of a name that comes twice), each with its entry's bytes,
// leaves no temporary file, touches nothing else and never changes the
// package.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "course/course_ref.h"
#include "course/package_file.h"
#include "fuzz/byte_file.h"
#include "fuzz/fuzz_device.h"
#include "library/unpack_package.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using vane::fuzz::Fail;
using vane::fuzz::ReadWholeFile;

void CheckVerdict(const vane::Package& package, std::size_t size) {
    if (!package.Accepted()) return;
    if (package.entries.size() != package.entryCount || package.totalSize != size)
        Fail("an accepted package is not whole");
    for (const vane::PackageEntry& entry : package.entries) {
        if (!vane::IsSafePackageName(entry.name)) Fail("an accepted name is not safe");
        if (std::uint64_t{entry.offset} + entry.size > size) Fail("accepted data lies outside the file");
    }
    // Every byte of the file is the data of one entry at most.
    std::size_t dataBytes = 0;
    std::vector<bool> used(size, false);
    for (const vane::PackageEntry& entry : package.entries) {
        dataBytes += entry.size;
        std::fill_n(used.begin() + entry.offset, entry.size, true);
    }
    if (static_cast<std::size_t>(std::count(used.begin(), used.end(), true)) != dataBytes)
        Fail("accepted entries share data");
}

// Names compared as the device compares them: without regard to ASCII case.
struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    }
};

// What the folder must hold after a successful unpacking.
std::map<std::string, Bytes, NoCase> Expected(const vane::Package& package, std::span<const std::uint8_t> bytes) {
    std::map<std::string, Bytes, NoCase> files;
    for (const vane::PackageEntry& entry : package.entries) {
        const auto data = bytes.subspan(entry.offset, entry.size);
        files.emplace(entry.name, Bytes(data.begin(), data.end()));
    }
    return files;
}

void CheckUnpacked(const vane::Package& package, std::span<const std::uint8_t> bytes, int result,
                   const vane::CourseRef& main, const fs::path& folder) {
    if ((result == 1) != package.Accepted()) Fail("unpacking and the reader disagree");
    const auto expected = result == 1 ? Expected(package, bytes) : std::map<std::string, Bytes, NoCase>{};
    std::size_t count = 0;
    for (const auto& file : fs::directory_iterator(folder)) {
        ++count;
        const auto found = expected.find(file.path().filename().string());
        if (found == expected.end() || found->first != file.path().filename().string())
            Fail("a file not named by the package was left in the folder");
        if (ReadWholeFile(file.path()) != found->second) Fail("a file does not hold its entry's bytes");
    }
    if (count != expected.size()) Fail("an entry was not unpacked");
    const std::optional<std::size_t> mainEntry = result == 1 ? vane::MainCoursewareEntry(package) : std::nullopt;
    if (mainEntry && !main.Path().ends_with(u"\\" + vane::PackageNameText(package.entries[*mainEntry].name)))
        Fail("the main courseware is not the first one");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    vane::fuzz::ByteFile file(bytes);
    const vane::Package package = vane::ReadPackage(file);
    CheckVerdict(package, size);

    static vane::fuzz::FuzzDevice device;
    const fs::path folder = device.DataFolder() / "Verbanta";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path packagePath = device.temp.Path() / "in.qep";
    std::ofstream(packagePath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    vane::CourseRef main;
    const int result = vane::UnpackPackageFile(device.ctx, u"\\in.qep", main);

    CheckUnpacked(package, bytes, result, main, folder);
    if (ReadWholeFile(packagePath) != Bytes(bytes.begin(), bytes.end())) Fail("the package was changed");
    if (std::distance(fs::directory_iterator(device.temp.Path()), fs::directory_iterator()) != 2 ||
        std::distance(fs::directory_iterator(device.DataFolder()), fs::directory_iterator()) != 1)
        Fail("something was written outside the courseware folder");
    return 0;
}
