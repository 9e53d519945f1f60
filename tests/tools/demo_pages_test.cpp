// The demo server's pages: every page parses, and every address a page
// leads to inside the server (links, pictures, clips) is a file it serves;
// the courseware it offers for download opens once it has arrived.
#include "tools/qelgen/demo_pages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "course/course_file.h"
#include "course/package_file.h"
#include "course/text/text_chapter.h"
#include "download/compiled_page.h"
#include "tests/core/test_device.h"
#include "tests/memory_file.h"
#include "tests/temp_folder.h"
#include "tests/ui/image_fixtures.h"

namespace vane {
namespace {

// The served file of a server address: its path without the query.
std::filesystem::path ServedFile(const std::filesystem::path& folder, std::string_view url) {
    // Cuts at the first '?', or keeps the whole address when there is none, then drops the leading
    // '/'. For example, /d/x.qel?id=1 maps to folder/d/x.qel.
    const std::string_view path = url.substr(0, url.find('?'));
    return folder / std::string(path.substr(1));
}

// Only addresses starting with '/' are checked against the folder; any other address is left out.
bool IsServerAddress(std::string_view url) { return !url.empty() && url.front() == '/'; }

// Each .jsp page in client, except action.jsp, must parse to items, and every server address among
// its items and pictures must name a regular file. Missing ones are gathered so that a single run
// reports them all, and at least four pages must be seen.
TEST(DemoPages, EveryAddressInsideTheServerIsServed) {
    testing::TempFolder folder;
    ASSERT_TRUE(qelgen::WriteDemoPages(folder.Path()));
    int pages = 0;
    std::vector<std::string> missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "client")) {
        if (entry.path().extension() != ".jsp" || entry.path().filename() == "action.jsp") continue;
        const CompiledPage page = ParseCompiledPage(testing::ReadHostFile(entry.path()), 16);
        ASSERT_FALSE(page.items.empty()) << entry.path().filename() << " does not parse";
        ++pages;
        std::vector<std::string_view> urls;
        for (const PageItem& item : page.items) urls.push_back(item.url);
        for (const PagePicture& picture : page.pictures) urls.push_back(picture.url);
        for (const std::string_view url : urls)
            if (IsServerAddress(url) && !std::filesystem::is_regular_file(ServedFile(folder.Path(), url)))
                missing.push_back(entry.path().filename().string() + ": " + std::string(url));
    }
    EXPECT_GE(pages, 4);
    // The message after << is built only when the expectation fails, which is exactly when missing
    // has a front.
    EXPECT_TRUE(missing.empty()) << missing.front();
}

// A reading courseware whose chapters load.
void ExpectReadingOpens(const std::vector<std::uint8_t>& bytes) {
    std::unique_ptr<CourseFile> courseFile;
    ASSERT_EQ(LoadCourseFile(std::make_unique<fixtures::MemoryFile>(bytes), false, courseFile, AllocateHeapBlock),
              kCourseLoaded);
    TextCourse course;
    ASSERT_TRUE(LoadTextCourseState(*courseFile, course));
    EXPECT_FALSE(course.chapters.empty());
}

// The single lesson, and each entry of the pack sliced from the pack's bytes at its offset and
// size, must load as reading coursewares with chapters.
TEST(DemoDownloads, TheOfferedCoursewareOpensOnceArrived) {
    testing::TempFolder folder;
    ASSERT_TRUE(qelgen::WriteDemoPages(folder.Path()));
    {
        SCOPED_TRACE("demo-lesson.qel");
        ExpectReadingOpens(testing::ReadHostFile(folder.Path() / "d" / "demo-lesson.qel"));
    }
    const std::vector<std::uint8_t> bytes = testing::ReadHostFile(folder.Path() / "d" / "demo-pack.qep");
    testing::MemoryFile file(bytes, [](std::uint64_t, std::size_t) {});
    const Package package = ReadPackage(file);
    ASSERT_TRUE(package.Accepted());
    ASSERT_FALSE(package.entries.empty());
    for (const PackageEntry& entry : package.entries) {
        SCOPED_TRACE(entry.name);
        ExpectReadingOpens({bytes.begin() + static_cast<std::ptrdiff_t>(entry.offset),
                            bytes.begin() + static_cast<std::ptrdiff_t>(entry.offset + entry.size)});
    }
}

}  // namespace
}  // namespace vane
