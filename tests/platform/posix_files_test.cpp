/*
 * Tests PosixFileSystem against real files in a fresh temporary folder that serves as the device
 * root. Each test writes host files directly through the fixture helpers, then acts on them
 * through files_ using backslash device paths, and checks the outcome both through the returned
 * handle and on disk. The expected results require that device names match host names whatever
 * their letter case, and that creating or writing never goes through a symbolic link. They also
 * require that held handles exclude each other by mode, and that rename, move and delete never
 * replace or lose a file. A second fixture repeats the move checks across two file systems.
 */
#include "platform/posix/posix_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <iterator>

#include "tests/temp_folder.h"

namespace vane::posix {
namespace {

namespace fs = std::filesystem;

class PosixFilesTest : public ::testing::Test {
protected:
    // tmp_ is declared before files_, so its folder already exists when the map is built with it
    // as device root; the empty second member maps no storage card, unlike CrossDeviceMoveTest,
    // which puts its card folder there.
    PosixFilesTest() : files_(DevicePathMap({tmp_.Path(), {}})) {}

    // Turns a bare host name into a path inside the device root, bypassing the device path mapping
    // under test.
    fs::path Host(const char* name) const { return tmp_.Path() / name; }
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the next line runs.
    void Put(const char* name, const std::string& text) const { std::ofstream(Host(name)) << text; }
    // Reads the whole file; a missing file gives an empty string rather than an error.
    std::string Contents(const char* name) const {
        std::ifstream in(Host(name));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    testing::TempFolder tmp_;
    PosixFileSystem files_;
};

// Reading near the end returns what is there: asking for 20 bytes at offset 4 of a 10-byte file
// yields 10 - 4 = 6, and the next read yields 0.
TEST_F(PosixFilesTest, ReadReturnsAShortCountAtEndOfFile) {
    Put("data.bin", "0123456789");
    const FileHandle file = files_.Open(u"\\DATA.BIN", OpenMode::ReadExisting);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Size(), 10u);
    ASSERT_TRUE(file->Seek(4));
    char buffer[20] = {};
    ASSERT_EQ(file->Read(buffer, sizeof(buffer)), 6u);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    EXPECT_EQ(file->Read(buffer, sizeof(buffer)), 0u);
}

// Overwriting in place: "abcdef" with "XY" written at offset 2 must read back as "abXYef", not as
// a truncated or appended file.
TEST_F(PosixFilesTest, WritesReachTheFile) {
    const FileHandle file = files_.Open(u"\\new.cfg", OpenMode::ReadWriteCreate);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->Write("abcdef", 6), 6u);
    ASSERT_TRUE(file->Seek(2));
    ASSERT_EQ(file->Write("XY", 2), 2u);
    // Sync comes before the check because Contents reads through a separate stream.
    EXPECT_TRUE(file->Sync());
    EXPECT_EQ(Contents("new.cfg"), "abXYef");
}

// ReadWriteCreate must open an existing file without truncating it, so its size stays 4, while
// ReadWriteExisting on a missing name fails and leaves nothing behind.
TEST_F(PosixFilesTest, ReadWriteCreateKeepsAnExistingFile) {
    Put("qel.cfg", "kept");
    const FileHandle file = files_.Open(u"\\QEL.CFG", OpenMode::ReadWriteCreate);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Size(), 4u);
    EXPECT_EQ(files_.Open(u"\\missing", OpenMode::ReadWriteExisting), nullptr);
    EXPECT_FALSE(fs::exists(Host("missing")));
}

// CreateNew fails when the name is taken, and no creating mode may create the missing target of a
// dangling link.
TEST_F(PosixFilesTest, CreatingNeverReplacesNorFollowsALink) {
    Put("old.qel", "old");
    fs::create_symlink(Host("target"), Host("dangling"));
    EXPECT_EQ(files_.Open(u"\\old.qel", OpenMode::CreateNew), nullptr);
    EXPECT_EQ(Contents("old.qel"), "old");
    EXPECT_EQ(files_.Open(u"\\dangling", OpenMode::CreateNew), nullptr);
    EXPECT_EQ(files_.Open(u"\\dangling", OpenMode::ReadWriteCreate), nullptr);
    EXPECT_FALSE(fs::exists(Host("target")));
    EXPECT_NE(files_.Open(u"\\fresh.qel", OpenMode::CreateNew), nullptr);
}

// The program's own data files, and files it writes into, are opened only
// as files of their own: a link to another file is refused, and IsLink names it.
TEST_F(PosixFilesTest, DataFileAndWritingModesRefuseALinkToAFile) {
    Put("user.txt", "user");
    Put("plain.dat", "plain");
    fs::create_symlink(Host("user.txt"), Host("link.dat"));
    EXPECT_EQ(files_.Open(u"\\link.dat", OpenMode::ReadWriteCreate), nullptr);
    EXPECT_EQ(files_.Open(u"\\link.dat", OpenMode::ReadExistingNoLink), nullptr);
    EXPECT_EQ(files_.Open(u"\\link.dat", OpenMode::ReadWriteExisting), nullptr);
    EXPECT_NE(files_.Open(u"\\plain.dat", OpenMode::ReadWriteExisting), nullptr);
    // Plain ReadExisting is the one mode here that is expected to follow the link to another file.
    EXPECT_NE(files_.Open(u"\\link.dat", OpenMode::ReadExisting), nullptr);
    EXPECT_NE(files_.Open(u"\\plain.dat", OpenMode::ReadExistingNoLink), nullptr);
    EXPECT_EQ(Contents("user.txt"), "user");
    // IsLink looks at the name itself: a dangling link still counts, while a missing name does
    // not.
    EXPECT_TRUE(files_.IsLink(u"\\link.dat"));
    fs::create_symlink(Host("nowhere"), Host("dangling"));
    EXPECT_TRUE(files_.IsLink(u"\\dangling"));
    EXPECT_FALSE(files_.IsLink(u"\\plain.dat"));
    EXPECT_FALSE(files_.IsLink(u"\\missing"));
}

// A folder link on the way below the device root leads anywhere: a file is
// not opened for writing through it, though it may be read; a file named
// from outside (\Host) is reached as the user named it.
TEST_F(PosixFilesTest, WritingNeverPassesThroughAFolderLinkBelowTheRoot) {
    testing::TempFolder outside;
    std::ofstream(outside.Path() / "inner.qel") << "outside";
    fs::create_directories(Host("real"));
    Put("real/inner.qel", "inside");
    fs::create_symlink(outside.Path(), Host("linked"));
    EXPECT_EQ(files_.Open(u"\\linked\\inner.qel", OpenMode::ReadWriteExisting), nullptr);
    EXPECT_NE(files_.Open(u"\\linked\\inner.qel", OpenMode::ReadExisting), nullptr);
    EXPECT_NE(files_.Open(u"\\REAL\\Inner.qel", OpenMode::ReadWriteExisting), nullptr);
    // outside/again links back to outside itself, so the host path below passes through a folder
    // link, yet the \Host path built from it must still open for writing.
    fs::create_symlink(outside.Path(), outside.Path() / "again");
    const std::u16string viaHost = files_.Map().ToDevice(outside.Path() / "again" / "inner.qel");
    ASSERT_EQ(viaHost.substr(0, 6), u"\\Host\\");
    EXPECT_NE(files_.Open(viaHost, OpenMode::ReadWriteExisting), nullptr);
}

// Each case holds the first mode and then tries the second on the same file: two plain readers may
// share it, a writer excludes another writer and plain readers in both orders, and
// ReadBesideWriter coexists with a writer.
TEST_F(PosixFilesTest, OnlyOneWriterAndNoPlainReaderBesideIt) {
    struct Case {
        OpenMode first;
        OpenMode second;
        bool secondOpens;
    };
    const Case cases[] = {
        {OpenMode::ReadExisting, OpenMode::ReadExisting, true},
        {OpenMode::ReadWriteExisting, OpenMode::ReadWriteExisting, false},
        {OpenMode::ReadWriteCreate, OpenMode::ReadWriteCreate, false},
        {OpenMode::ReadWriteCreate, OpenMode::ReadExisting, false},
        {OpenMode::ReadExisting, OpenMode::ReadWriteExisting, false},
        // An audio source reads the courseware file that holds its audio.
        {OpenMode::ReadWriteExisting, OpenMode::ReadBesideWriter, true},
        {OpenMode::ReadBesideWriter, OpenMode::ReadWriteExisting, true},
    };
    Put("qelkj.dat", "index");
    for (const Case& c : cases) {
        FileHandle first = files_.Open(u"\\qelkj.dat", c.first);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(files_.Open(u"\\qelkj.dat", c.second) != nullptr, c.secondOpens);
        // Once the first handle is closed the second mode must always open, which shows that any
        // refusal came from the held handle.
        first.reset();
        EXPECT_NE(files_.Open(u"\\qelkj.dat", c.second), nullptr);
    }
}

// A blocking open of a FIFO for reading waits for a writer, so this test would hang rather than
// fail if Open tried one.
TEST_F(PosixFilesTest, OpensOnlyRegularFilesAndNeverHangsOnAPipe) {
    ASSERT_EQ(::mkfifo(Host("pipe.qel").c_str(), 0600), 0);
    fs::create_directory(Host("folder"));
    for (const char16_t* path : {u"\\pipe.qel", u"\\folder"}) {
        EXPECT_EQ(files_.Open(path, OpenMode::ReadExisting), nullptr);
        EXPECT_EQ(files_.Open(path, OpenMode::ReadWriteExisting), nullptr);
    }
}

// A Rename onto an existing name fails and leaves both files as they were; onto a free name it
// moves the content.
TEST_F(PosixFilesTest, RenameNeverReplacesATarget) {
    Put("a.qel", "a");
    Put("b.qel", "b");
    EXPECT_FALSE(files_.Rename(u"\\a.qel", u"\\b.qel"));
    EXPECT_EQ(Contents("a.qel"), "a");
    EXPECT_EQ(Contents("b.qel"), "b");
    EXPECT_TRUE(files_.Rename(u"\\a.qel", u"\\c.qel"));
    EXPECT_FALSE(fs::exists(Host("a.qel")));
    EXPECT_EQ(Contents("c.qel"), "a");
}

// A storage card on another file system (/dev/shm is memory-backed), so that
// a move there has to copy.
class CrossDeviceMoveTest : public ::testing::Test {
protected:
    // mkdtemp rewrites the XXXXXX in place, which is why it gets the string's writable buffer.
    void SetUp() override {
        std::string pattern = "/dev/shm/vane-card-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) GTEST_SKIP() << "no /dev/shm";
        card_ = pattern;
        struct stat a {};
        struct stat b {};
        // The card only tests a cross-device move when its st_dev differs from the temporary
        // folder's; otherwise the test is skipped.
        if (::stat(tmp_.Path().c_str(), &a) != 0 || ::stat(card_.c_str(), &b) != 0 ||
            a.st_dev == b.st_dev) {
            GTEST_SKIP() << "/dev/shm is not another file system here";
        }
        // files_ is built only after both checks pass, and the card folder is passed so it appears
        // as \Storage Card.
        files_.emplace(DevicePathMap({tmp_.Path(), {card_}}));
    }
    // The card folder is not inside a TempFolder, so it is removed here; card_ stays empty if
    // mkdtemp failed.
    void TearDown() override {
        std::error_code ignored;
        if (!card_.empty()) fs::remove_all(card_, ignored);
    }
    static void Put(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    static std::string Contents(const fs::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    testing::TempFolder tmp_;
    fs::path card_;
    // Held in an optional so that it can be built in SetUp once card_ is known.
    std::optional<PosixFileSystem> files_;
};

// A cross-device move must copy the whole 200000 bytes, then delete the source.
TEST_F(CrossDeviceMoveTest, CopiesThenDeletesAndNeverReplacesOrLoses) {
    Put(tmp_.Path() / "a.qel", std::string(200000, 'a'));
    ASSERT_TRUE(files_->MoveFile(u"\\a.qel", u"\\Storage Card\\a.qel"));
    EXPECT_FALSE(fs::exists(tmp_.Path() / "a.qel"));
    EXPECT_EQ(Contents(card_ / "a.qel"), std::string(200000, 'a'));

    // An existing target stays as it is, and so does the source.
    Put(tmp_.Path() / "a.qel", "new");
    // The second move finds the target taken and fails, with the source still "new" and the target
    // keeping its 200000 bytes.
    EXPECT_FALSE(files_->MoveFile(u"\\a.qel", u"\\Storage Card\\a.qel"));
    EXPECT_EQ(Contents(tmp_.Path() / "a.qel"), "new");
    EXPECT_EQ(Contents(card_ / "a.qel").size(), 200000u);

    // A target that cannot be made leaves the source and no partial copy.
    EXPECT_FALSE(files_->MoveFile(u"\\a.qel", u"\\Storage Card\\missing\\a.qel"));
    EXPECT_EQ(Contents(tmp_.Path() / "a.qel"), "new");
    // No folder is made on the card for a target whose folder is missing.
    EXPECT_FALSE(fs::exists(card_ / "missing"));
}

// Within one file system MoveFile is expected to refuse an existing target just as Rename does.
TEST_F(PosixFilesTest, MoveWithinAFileSystemRenamesWithoutReplacing) {
    Put("a.qel", "a");
    Put("b.qel", "b");
    EXPECT_FALSE(files_.MoveFile(u"\\a.qel", u"\\b.qel"));
    EXPECT_EQ(Contents("b.qel"), "b");
    EXPECT_TRUE(files_.MoveFile(u"\\a.qel", u"\\c.qel"));
    EXPECT_EQ(Contents("c.qel"), "a");
    EXPECT_FALSE(fs::exists(Host("a.qel")));
}

// Deleting a link removes only the link and leaves its target; folders are refused, and so is a
// path that climbs out through a file name with "..".
TEST_F(PosixFilesTest, DeleteRemovesALinkNotItsTargetAndRefusesFolders) {
    Put("course.qel", "keep");
    fs::create_symlink(Host("course.qel"), Host("link.qel"));
    fs::create_directory(Host("folder"));
    EXPECT_TRUE(files_.DeleteFile(u"\\link.qel"));
    EXPECT_FALSE(fs::is_symlink(Host("link.qel")));
    EXPECT_EQ(Contents("course.qel"), "keep");
    EXPECT_FALSE(files_.DeleteFile(u"\\folder"));
    EXPECT_TRUE(fs::is_directory(Host("folder")));
    EXPECT_FALSE(files_.DeleteFile(u"\\course.qel\\..\\folder"));
}

// A file the program holds open is in use: the delete takes the writer's
// lock first. A reader beside a writer holds no lock and keeps nothing out.
TEST_F(PosixFilesTest, DeleteLeavesAFileHeldOpenInPlace) {
    struct Case {
        OpenMode holder;
        bool deleted;
    };
    // Plain readers count as holders too; only ReadBesideWriter leaves the file deletable while
    // held.
    const Case cases[] = {
        {OpenMode::ReadExisting, false},
        {OpenMode::ReadWriteExisting, false},
        {OpenMode::ReadWriteCreate, false},
        {OpenMode::ReadBesideWriter, true},
    };
    for (const Case& c : cases) {
        Put("course.qel", "body");
        FileHandle held = files_.Open(u"\\course.qel", c.holder);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(files_.DeleteFile(u"\\course.qel"), c.deleted);
        EXPECT_EQ(fs::exists(Host("course.qel")), !c.deleted);
        held.reset();
        // Cleanup for the next case; its result is not checked, but the file must be gone
        // afterwards in every case.
        files_.DeleteFile(u"\\course.qel");
        EXPECT_FALSE(fs::exists(Host("course.qel")));
    }
}

// ClearReadOnly adds owner write and leaves the other bits: owner_read | others_read becomes
// owner_read | owner_write | others_read.
TEST_F(PosixFilesTest, ClearReadOnlyGivesTheOwnerWriteOnRegularFilesOnly) {
    Put("course.qel", "body");
    fs::permissions(Host("course.qel"), fs::perms::owner_read | fs::perms::others_read);
    EXPECT_TRUE(files_.ClearReadOnly(u"\\course.qel"));
    EXPECT_EQ(fs::status(Host("course.qel")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);

    Put("target.qel", "body");
    fs::permissions(Host("target.qel"), fs::perms::owner_read);
    fs::create_symlink(Host("target.qel"), Host("link.qel"));
    fs::create_directory(Host("folder"));
    fs::permissions(Host("folder"), fs::perms::owner_read | fs::perms::owner_exec);
    // A link, a folder and a missing name are all refused, and neither the link's target nor the
    // folder gains write permission.
    EXPECT_FALSE(files_.ClearReadOnly(u"\\link.qel"));
    EXPECT_FALSE(files_.ClearReadOnly(u"\\folder"));
    EXPECT_FALSE(files_.ClearReadOnly(u"\\missing.qel"));
    EXPECT_EQ(fs::status(Host("target.qel")).permissions(), fs::perms::owner_read);
    EXPECT_EQ(fs::status(Host("folder")).permissions(), fs::perms::owner_read | fs::perms::owner_exec);
    // Gives the folder its full owner rights back before the temporary folder is removed.
    fs::permissions(Host("folder"), fs::perms::owner_all);
}

// CreateFolder reports false for a folder that exists under any letter case, and it accepts a
// trailing backslash.
TEST_F(PosixFilesTest, FoldersAreCreatedAndTested) {
    EXPECT_TRUE(files_.CreateFolder(u"\\My Documents"));
    EXPECT_FALSE(files_.CreateFolder(u"\\my documents"));  // exists already
    EXPECT_TRUE(files_.CreateFolder(u"\\MY DOCUMENTS\\Verbanta\\"));
    // The nested folder lands under the existing "My Documents" host folder, not under a new "MY
    // DOCUMENTS" one.
    EXPECT_TRUE(fs::is_directory(Host("My Documents/Verbanta")));
    EXPECT_TRUE(files_.IsFolder(u"\\My Documents\\verbanta"));
    EXPECT_TRUE(files_.Exists(u"\\My Documents"));
    EXPECT_FALSE(files_.Exists(u"\\Nothing"));
    EXPECT_FALSE(files_.IsFolder(u"\\Nothing"));
}

// Loop is a directory link and must be listed as a link but not as a folder; the names with a byte
// that is not valid UTF-8 and with a backslash are left out of the listing.
TEST_F(PosixFilesTest, ListFolderMarksLinksAndSkipsUnspellableNames) {
    fs::create_directory(Host("Lessons"));
    Put("Lessons/b.qel", "b");
    fs::create_directory(Host("Lessons/Sub"));
    fs::create_directory_symlink(Host("Lessons"), Host("Lessons/Loop"));
    Put("Lessons/bad\xFF.qel", "x");
    Put("Lessons/a\\b.qel", "x");

    const auto entries = files_.ListFolder(u"\\lessons");
    ASSERT_TRUE(entries.has_value());
    // Only three of the five entries remain, ordered Loop, Sub, b.qel, which puts capitals before
    // lower case.
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[0].name, u"Loop");
    EXPECT_FALSE((*entries)[0].isFolder);
    EXPECT_TRUE((*entries)[0].isLink);
    EXPECT_EQ((*entries)[1].name, u"Sub");
    EXPECT_TRUE((*entries)[1].isFolder);
    EXPECT_FALSE((*entries)[1].isLink);
    EXPECT_EQ((*entries)[2].name, u"b.qel");
    EXPECT_FALSE((*entries)[2].isFolder);
    EXPECT_FALSE((*entries)[2].isLink);

    // A missing folder and a regular file both give no listing rather than an empty one.
    EXPECT_FALSE(files_.ListFolder(u"\\Missing").has_value());
    EXPECT_FALSE(files_.ListFolder(u"\\Lessons\\b.qel").has_value());
}

}  // namespace
}  // namespace vane::posix
