/*
 * Checks PrepareFolder, which, given a device path, either makes sure the folder exists (create
 * set) or empties it of files and links while keeping subfolders. Each fixture joins a CardDevice,
 * with a device root and a storage card, to a headless host through the context PrepareFolder
 * reads. The tests fix which device paths are accepted and show that nothing is reached through a
 * symbolic link inside the mapped folders. Links leading to the mapped folders themselves are
 * followed.
 */
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/app_context.h"
#include "core/work_folder.h"
#include "platform/headless/headless_host.h"
#include "platform/posix/posix_files.h"
#include "tests/base/card_device.h"
#include "tests/temp_folder.h"

namespace vane {
namespace {

namespace fs = std::filesystem;
using testing::CardDevice;
using testing::MakeFile;

class PrepareFolderTest : public ::testing::Test {
protected:
    // The host is built from device.files in its initialiser, so device must stay declared before
    // host.
    PrepareFolderTest() { ctx.host = &host; }

    CardDevice device;
    headless::HeadlessHost host{device.files};
    AppContext ctx;
};

// Only the last folder is created: Verbanta must already exist, and under an absent folder the
// call fails. A folder that already exists passes again.
TEST_F(PrepareFolderTest, CreatesTheFolderWhenMissing) {
    const fs::path verbanta = device.myDocuments / "Verbanta";
    fs::create_directory(verbanta);
    EXPECT_TRUE(PrepareFolder(ctx, u"\\My Documents\\Verbanta\\qelnet\\", true));
    EXPECT_TRUE(fs::is_directory(verbanta / "qelnet"));
    EXPECT_TRUE(PrepareFolder(ctx, u"\\My Documents\\Verbanta\\qelnet\\", true));  // exists
    EXPECT_TRUE(PrepareFolder(ctx, u"\\Storage Card\\qelnet", true));
    EXPECT_TRUE(fs::is_directory(device.card.Path() / "qelnet"));
    EXPECT_FALSE(PrepareFolder(ctx, u"\\My Documents\\absent\\qelnet\\", true));
}

// The file link and the folder link are removed as links: outside.qel and My Documents, which they
// point to, remain, and the keep subfolder survives with its file.
TEST_F(PrepareFolderTest, DeletesFilesAndLinksButKeepsSubFolders) {
    const fs::path qelnet = device.myDocuments / "qelnet";
    for (const char* name : {"t.0", "t.1", "t.2", "qelnet.cfg", "qelnet.tmp", "keep/t.3"})
        MakeFile(qelnet / name);
    const fs::path outside = device.myDocuments / "outside.qel";
    MakeFile(outside);
    fs::create_symlink(outside, qelnet / "link");
    fs::create_directory_symlink(device.myDocuments, qelnet / "folderLink");

    EXPECT_TRUE(PrepareFolder(ctx, u"\\My Documents\\qelnet\\", false));
    std::set<std::string> left;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(qelnet))
        left.insert(fs::relative(entry.path(), qelnet).string());
    EXPECT_EQ(left, (std::set<std::string>{"keep", "keep/t.3"}));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::is_directory(device.myDocuments));
}

// The failure on locked does not stop the pass: a and z, on either side of it, are still deleted,
// and the call then reports false.
TEST_F(PrepareFolderTest, AFileThatCannotBeDeletedStaysAndIsReported) {
    const fs::path qelnet = device.myDocuments / "qelnet";
    for (const char* name : {"a", "locked", "z"}) MakeFile(qelnet / name);
    EXPECT_FALSE(PrepareFolder(ctx, u"\\My Documents\\qelnet", false));
    EXPECT_TRUE(fs::exists(qelnet / "locked"));
    EXPECT_FALSE(fs::exists(qelnet / "a"));
    EXPECT_FALSE(fs::exists(qelnet / "z"));
}

// Refused paths include empty and root paths, My Documents itself and its other folders, and
// qelnet at the root or under Windows. Also refused are names that only begin like a mapped
// folder, relative paths, .. parts and doubled separators. Files are planted where a wrong
// acceptance would empty them, and all must survive.
TEST_F(PrepareFolderTest, RefusesFoldersThatAreNotItsOwn) {
    const fs::path document = device.myDocuments / "letter.txt";
    MakeFile(document);
    MakeFile(device.root.Path() / "Windows" / "qelnet" / "file");
    MakeFile(device.myDocuments / "qelnet" / "file");
    MakeFile(device.myDocuments / "Letters" / "letter.txt");
    for (const std::u16string_view folder :
         {u"", u"\\", u"\\My Documents\\", u"\\My Documents", u"\\My Documents\\Letters",
          u"\\My Documents\\Letters\\", u"\\qelnet\\",
          u"My Documents\\qelnet", u"\\Windows\\qelnet\\", u"\\Host\\tmp\\qelnet",
          u"\\Storage Cardx\\qelnet",
          u"\\My Documents\\qelnet\\..\\", u"\\My Documents\\..\\My Documents\\qelnet",
          u"\\My Documents\\\\qelnet"}) {
        // The paths are ASCII, so narrowing each unit gives a readable failure message.
        const std::string shown(folder.begin(), folder.end());
        EXPECT_FALSE(PrepareFolder(ctx, folder, false)) << shown;
        EXPECT_FALSE(PrepareFolder(ctx, folder, true)) << shown;
    }
    EXPECT_TRUE(fs::exists(document));
    EXPECT_TRUE(fs::exists(device.root.Path() / "Windows" / "qelnet" / "file"));
    EXPECT_TRUE(fs::exists(device.myDocuments / "qelnet" / "file"));
    EXPECT_TRUE(fs::exists(device.myDocuments / "Letters" / "letter.txt"));
}

// Every entry below folder, folders included, as relative paths.
std::set<std::string> Tree(const fs::path& folder) {
    std::set<std::string> entries;
    // recursive_directory_iterator does not follow folder links by default, so a link is listed
    // but not entered.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        entries.insert(fs::relative(entry.path(), folder).string());
    return entries;
}

// A symbolic link somewhere below the device root or a card's folder points
// into a folder of the user's own.
struct LinkCase {
    const char* name;
    bool onCard;         // the link lies under the card's folder, else under the device root
    const char* link;    // where the link is, below that folder
    const char* target;  // what it points to, below the user's folder
    std::u16string_view folder;
};

class PrepareFolderLinkTest : public PrepareFolderTest,
                              public ::testing::WithParamInterface<LinkCase> {};

// Both modes must fail, and the user's tree, listed before and after, must not change; this
// includes creation, which would add qelnet inside the linked folder.
TEST_P(PrepareFolderLinkTest, RefusesAWayThroughALinkAndTouchesNothing) {
    const LinkCase& c = GetParam();
    testing::TempFolder user;
    for (const char* name : {"letter.doc", "photo.jpg", "qelnet/notes.txt", "empty/.keep"})
        MakeFile(user.Path() / name);
    // The link is made inside the mapped area and points at the user's folder or at its empty
    // subfolder.
    const fs::path link = (c.onCard ? device.card.Path() : device.root.Path()) / c.link;
    fs::create_directories(link.parent_path());
    fs::create_directory_symlink(user.Path() / c.target, link);
    const std::set<std::string> before = Tree(user.Path());

    EXPECT_FALSE(PrepareFolder(ctx, c.folder, false));
    EXPECT_FALSE(PrepareFolder(ctx, c.folder, true));
    EXPECT_EQ(Tree(user.Path()), before);
}

// The links sit at the qelnet folder itself, at a folder on the way to it, at a top folder beside
// My Documents, and on the card. linked_folder_without_qelnet points at a folder that has no
// qelnet, so only creation could touch it.
INSTANTIATE_TEST_SUITE_P(
    Links, PrepareFolderLinkTest,
    ::testing::Values(
        LinkCase{"linked_qelnet", false, "My Documents/qelnet", "", u"\\My Documents\\qelnet\\"},
        LinkCase{"linked_folder_on_the_way", false, "My Documents/Verbanta", "",
                 u"\\My Documents\\Verbanta\\qelnet\\"},
        LinkCase{"linked_folder_without_qelnet", false, "My Documents/Verbanta", "empty",
                 u"\\My Documents\\Verbanta\\qelnet"},
        LinkCase{"linked_top_folder", false, "Storage", "", u"\\Storage\\qelnet\\"},
        LinkCase{"linked_qelnet_on_card", true, "qelnet", "", u"\\Storage Card\\qelnet"},
        LinkCase{"linked_folder_on_card", true, "Lessons", "",
                 u"\\Storage Card\\lessons\\QELNET\\"}),
    [](const auto& info) { return std::string(info.param.name); });

// The device root and the card's folder are where the user put them: links
// to them, or above them, are the user's own and are followed.
TEST(PrepareFolderRoots, LinksAboveTheMappedFoldersAreFollowed) {
    CardDevice device;
    testing::TempFolder links;
    fs::create_directory_symlink(device.root.Path(), links.Path() / "root");
    fs::create_directory_symlink(device.card.Path(), links.Path() / "card");
    // The mapping names the link paths rather than the real folders, so both roots are reached
    // only through links.
    posix::PosixFileSystem files(
        posix::DevicePathMap({links.Path() / "root", {links.Path() / "card"}}));
    headless::HeadlessHost host(files);
    AppContext ctx;
    ctx.host = &host;
    EXPECT_TRUE(PrepareFolder(ctx, u"\\Storage Card\\qelnet\\", true));
    MakeFile(device.card.Path() / "qelnet" / "t.0");
    MakeFile(device.myDocuments / "qelnet" / "t.1");
    EXPECT_TRUE(PrepareFolder(ctx, u"\\Storage Card\\qelnet\\", false));
    EXPECT_TRUE(PrepareFolder(ctx, u"\\My Documents\\qelnet\\", false));
    EXPECT_TRUE(fs::is_empty(device.card.Path() / "qelnet"));
    EXPECT_TRUE(fs::is_empty(device.myDocuments / "qelnet"));
}

}  // namespace
}  // namespace vane
