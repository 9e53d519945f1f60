// qelserve's replies through the in-process server: a request that names no
// readable file inside the folder is refused, and serving goes on.
#include "tools/netserver/folder_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/temp_folder.h"

namespace vane {
namespace {

// The whole reply of the server on port to "GET target".
std::string GetFromFolderServer(std::uint16_t port, const std::string& target) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    std::string reply;
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        if (::send(socket, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
            char block[4096];
            for (ssize_t got; (got = ::recv(socket, block, sizeof block, 0)) > 0;)
                reply.append(block, static_cast<std::size_t>(got));
        }
    }
    ::close(socket);
    return reply;
}

void WriteTextFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(FolderServer, WhatIsNotAFileInsideTheFolderIsRefusedAndServingGoesOn) {
    testing::TempFolder outside;
    WriteTextFile(outside.Path() / "secret.txt", "SECRET");
    testing::TempFolder folder;
    WriteTextFile(folder.Path() / "client" / "localize.jsp", "PAGE");
    std::filesystem::create_directory(folder.Path() / "empty");
    std::filesystem::create_symlink(outside.Path() / "secret.txt", folder.Path() / "client" / "link.jsp");
    std::filesystem::create_directory_symlink(outside.Path(), folder.Path() / "elsewhere");
    const std::string outsideName = outside.Path().filename().string();

    netserver::DownloadQueue queue({});
    netserver::TestServer server;
    const std::uint16_t port =
        server.Start([&](const std::string& request) { return netserver::ServeFolder(folder.Path(), queue, request); });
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
    for (const std::string& target : refused) {
        SCOPED_TRACE(target);
        EXPECT_TRUE(GetFromFolderServer(port, target).starts_with("HTTP/1.1 404 "));
        const std::string page = GetFromFolderServer(port, "/client/localize.jsp?clientid=602");
        EXPECT_TRUE(page.starts_with("HTTP/1.1 200 ")) << page;
        EXPECT_TRUE(page.ends_with("\r\n\r\nPAGE")) << page;
    }
}

}  // namespace
}  // namespace vane
