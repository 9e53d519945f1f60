// qelserve's replies through the in-process server: a request that names no
// readable file inside the folder is refused, and serving goes on.
#include "tools/netserver/folder_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/temp_folder.h"
#include "tests/tools/server_client.h"

namespace vane {
namespace {

// Creates any missing parent folders first, and the binary stream writes the text's bytes
// unchanged.
void WriteTextFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Each refused target is a different way out of the served tree or onto something that is not a
// regular file: the bare root, a directory with or without its slash, a directory with a query, a
// missing file, ".." climbs, an absolute path, and two symlinks that lead outside.
TEST(FolderServer, WhatIsNotAFileInsideTheFolderIsRefusedAndServingGoesOn) {
    testing::TempFolder outside;
    WriteTextFile(outside.Path() / "secret.txt", "SECRET");
    testing::TempFolder folder;
    WriteTextFile(folder.Path() / "client" / "localize.jsp", "PAGE");
    std::filesystem::create_directory(folder.Path() / "empty");
    std::filesystem::create_symlink(outside.Path() / "secret.txt", folder.Path() / "client" / "link.jsp");
    std::filesystem::create_directory_symlink(outside.Path(), folder.Path() / "elsewhere");
    // The outside folder's own name, so that the ".." targets below can climb out of the served
    // folder and name the secret file.
    const std::string outsideName = outside.Path().filename().string();

    netserver::DownloadQueue queue({});
    netserver::TestServer server;
    const std::uint16_t port =
        server.Start([&](const std::string& request) { return netserver::ServeFolder(folder.Path(), queue, request); });
    // A port of 0 means the server did not start, and every later request would fail.
    ASSERT_NE(port, 0);
    const std::string refused[] = {
        "/",
        "/client/",
        "/client",
        "/empty?x=1",
        "/client/missing.jsp",
        "/../" + outsideName + "/secret.txt",
        "/client/../../" + outsideName + "/secret.txt",
        "/" + outside.Path().string() + "/secret.txt",
        "/client/link.jsp",
        "/elsewhere/secret.txt",
    };
    // After each refusal the real page is fetched again, so a refusal that stopped the server
    // shows at the target that caused it; the query string must not keep the file from being
    // found, and the body after the blank line must be exactly the file's bytes.
    for (const std::string& target : refused) {
        SCOPED_TRACE(target);
        EXPECT_TRUE(testing::GetFromServer(port, target).starts_with("HTTP/1.1 404 "));
        const std::string page = testing::GetFromServer(port, "/client/localize.jsp?clientid=602");
        EXPECT_TRUE(page.starts_with("HTTP/1.1 200 ")) << page;
        EXPECT_TRUE(page.ends_with("\r\n\r\nPAGE")) << page;
    }
}

}  // namespace
}  // namespace vane
