// The demo server's pages: every page parses, and every address a page
// leads to inside the server (links, pictures, clips) is a file it serves.
#include "tools/qelgen/demo_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "download/compiled_page.h"
#include "tests/core/test_device.h"
#include "tests/temp_folder.h"

namespace vane {
namespace {

// The served file of a server address: its path without the query.
std::filesystem::path ServedFile(const std::filesystem::path& folder, std::string_view url) {
    const std::string_view path = url.substr(0, url.find('?'));
    return folder / std::string(path.substr(1));
}

bool IsServerAddress(std::string_view url) { return !url.empty() && url.front() == '/'; }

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
    EXPECT_TRUE(missing.empty()) << missing.front();
}

}  // namespace
}  // namespace vane
