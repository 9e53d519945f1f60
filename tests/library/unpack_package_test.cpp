/*
 * Tests UnpackPackageFile on a device whose root is a temporary host folder, with the courseware
 * folder "\My Documents\Verbanta" and a course index file whose first byte starts at 7.
 * FaultyFiles wraps the POSIX file system and can fail the Nth exclusive create or rename. It
 * hands out FaultyFile wrappers that can fail writes or the sync of one chosen created file. The
 * tests check which files end up in the folder and their bytes, which courseware is named main,
 * whether the index count is reset to 0, the host's wait-cursor calls, and that the package file
 * itself is never altered. Refused packages must leave the whole tree unchanged and get the
 * expected verdict from ReadPackage.
 */
#include "library/unpack_package.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "core/app_context.h"
#include "course/course_ref.h"
#include "course/package_file.h"
#include "platform/headless/headless_host.h"
#include "platform/posix/posix_files.h"
#include "tests/core/test_device.h"
#include "tests/memory_file.h"
#include "tests/temp_folder.h"
#include "tools/qelgen/damage.h"
#include "tools/qelgen/package.h"

namespace vane {
namespace {

namespace fs = std::filesystem;
using qelgen::Bytes;
using qelgen::PackagePlan;
using testing::ReadHostFile;
using testing::WriteHostFile;

// Where an unpacking is made to fail: at every exclusive create from the Nth
// on (a full folder), in the Nth file created (its writes after the first
// kilobyte, its sync), or at the Nth rename.
enum class FaultAt { Nowhere, Create, Write, Sync, Rename };

// Passes every call through to the wrapped file, failing only the fault it was given.
class FaultyFile final : public File {
public:
    FaultyFile(FileHandle file, FaultAt fault) : file_(std::move(file)), fault_(fault) {}

    std::size_t Read(void* buffer, std::size_t count) override { return file_->Read(buffer, count); }
    std::size_t Write(const void* buffer, std::size_t count) override {
        // The check comes before the write, so the call that crosses 1024 bytes still goes through
        // whole; only later calls return 0. Some data is therefore on disk when the write fails.
        if (fault_ == FaultAt::Write && written_ >= 1024) return 0;
        const std::size_t put = file_->Write(buffer, count);
        written_ += put;
        return put;
    }
    bool Seek(std::uint64_t offset) override { return file_->Seek(offset); }
    std::optional<std::uint64_t> Size() override { return file_->Size(); }
    // With a Sync fault this fails without calling the wrapped sync.
    bool Sync() override { return fault_ != FaultAt::Sync && file_->Sync(); }

private:
    FileHandle file_;
    FaultAt fault_;
    std::size_t written_ = 0;
};

class FaultyFiles final : public FileSystem {
public:
    explicit FaultyFiles(FileSystem& files) : files_(files) {}

    // Only CreateNew opens are counted, so the index file opened with ReadWriteCreate in SetUp
    // never uses up a fault number.
    FileHandle Open(std::u16string_view path, OpenMode mode) override {
        if (mode != OpenMode::CreateNew) return files_.Open(path, mode);
        // Counting starts at 1, so the default faultNumber of 0 never hits. Example: with
        // faultNumber 2 and a Create fault, the first create works and the second and every later
        // create return null, like a full folder.
        const bool hit = ++creates_ == faultNumber;
        if (fault == FaultAt::Create && creates_ >= faultNumber) return nullptr;
        FileHandle file = files_.Open(path, mode);
        if (!file) return nullptr;
        // A Write or Sync fault is attached only to the file created exactly at faultNumber.
        return std::make_unique<FaultyFile>(std::move(file), hit ? fault : FaultAt::Nowhere);
    }
    bool Exists(std::u16string_view path) override { return files_.Exists(path); }
    bool IsFolder(std::u16string_view path) override { return files_.IsFolder(path); }
    bool IsLink(std::u16string_view path) override { return files_.IsLink(path); }
    bool CreateFolder(std::u16string_view path) override { return files_.CreateFolder(path); }
    FolderHandle OpenFolder(std::u16string_view path) override { return files_.OpenFolder(path); }
    bool DeleteFile(std::u16string_view path) override { return files_.DeleteFile(path); }
    bool Rename(std::u16string_view from, std::u16string_view to) override {
        // The counter is bumped on every rename, so only the Nth rename fails, and only when the
        // fault is Rename.
        if (++renames_ == faultNumber && fault == FaultAt::Rename) return false;
        return files_.Rename(from, to);
    }
    bool MoveFile(std::u16string_view from, std::u16string_view to) override {
        return files_.MoveFile(from, to);
    }
    std::optional<std::vector<FolderEntry>> ListFolder(std::u16string_view path) override {
        return files_.ListFolder(path);
    }
    std::vector<std::u16string> StorageCards() override { return files_.StorageCards(); }
    bool ClearReadOnly(std::u16string_view path) override { return files_.ClearReadOnly(path); }

    // Tests set these before unpacking; they are read on each create and rename.
    FaultAt fault = FaultAt::Nowhere;
    int faultNumber = 0;

private:
    FileSystem& files_;
    int creates_ = 0;
    int renames_ = 0;
};

// Every file and folder below the device root with its bytes.
using Tree = std::map<std::string, Bytes>;

// Byte i is seed + 7i, wrapping at 256, so entries made with different seeds differ. Example: seed
// 1 gives 1, 8, 15, ...
Bytes Filled(std::size_t size, std::uint8_t seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return bytes;
}

// Seeds start at 1 and go up by one per entry. The two trailing entry fields are left
// value-initialized.
PackagePlan Entries(std::vector<std::string> names, std::size_t size = 40) {
    PackagePlan plan;
    std::uint8_t seed = 1;
    for (std::string& name : names) plan.entries.push_back({std::move(name), Filled(size, seed++), {}, {}});
    return plan;
}

// Device path of the courseware folder, ending in a backslash so entry names can be appended.
constexpr char16_t kFolder[] = u"\\My Documents\\Verbanta\\";

class UnpackTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Folder());
        ctx.host = &host;
        // Opened through the faulty wrapper with a mode that is not counted as a create.
        ctx.courseIndexFile = files.Open(u"\\My Documents\\qelkj.dat", OpenMode::ReadWriteCreate);
        // The first byte, 7, is what IndexCount reads back to tell whether unpacking reset the
        // index.
        const std::uint8_t count[2] = {7, 0};
        ASSERT_TRUE(WriteAt(ctx.courseIndexFile.get(), 0, count, 2));
    }

    fs::path Folder() const { return temp.Path() / "My Documents" / "Verbanta"; }

    // The package outside every storage root, as it comes from elsewhere.
    std::u16string PutPackage(const qelgen::Image& image) {
        // The package is written under "outside", which is below the device root but in no storage
        // root. Its device path is returned for UnpackPackageFile.
        packageBytes = image.bytes;
        fs::create_directories(temp.Path() / "outside");
        WriteHostFile(PackageHost(), packageBytes);
        return posixFiles.Map().ToDevice(PackageHost());
    }
    fs::path PackageHost() const { return temp.Path() / "outside" / "pack.qep"; }

    int Unpack(const qelgen::Image& image) { return UnpackPackageFile(ctx, PutPackage(image), main); }

    // Records every path below the temporary folder, including the package and the index file, so
    // comparing two snapshots shows any change anywhere. Folders record empty bytes.
    Tree Snapshot() const {
        Tree tree;
        for (const auto& entry : fs::recursive_directory_iterator(temp.Path())) {
            const std::string name = fs::relative(entry.path(), temp.Path()).string();
            tree[name] = entry.is_regular_file() ? ReadHostFile(entry.path()) : Bytes{};
        }
        return tree;
    }
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder())) names.push_back(entry.path().filename());
        // Sorted by byte, so upper-case names come before lower-case ones.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::uint8_t IndexCount() const { return ReadHostFile(temp.Path() / "My Documents" / "qelkj.dat").at(0); }

    // Declaration order matters: posixFiles uses temp's path, files wraps posixFiles, and host
    // uses files.
    testing::TempFolder temp;
    posix::PosixFileSystem posixFiles{posix::DevicePathMap({temp.Path(), {}})};
    FaultyFiles files{posixFiles};
    headless::HeadlessHost host{files};
    AppContext ctx;
    CourseRef main;
    Bytes packageBytes;
};

TEST_F(UnpackTest, WritesEveryEntryAndNamesTheFirstCoursewareAsMain) {
    // Package order puts a.mp3 first, so the first courseware entry is B.QEL.
    PackagePlan plan = Entries({"a.mp3", "B.QEL", "c.qel"});
    plan.entries[0].data = Filled(5000, 9);  // several pieces

    ASSERT_EQ(Unpack(qelgen::BuildPackage(plan)), 1);

    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"B.QEL", "a.mp3", "c.qel"}));
    for (const auto& entry : plan.entries) EXPECT_EQ(ReadHostFile(Folder() / entry.name), entry.data);
    EXPECT_EQ(main.Path(), std::u16string(kFolder) + u"B.QEL");
    // A successful unpack resets the index count from 7 to 0.
    EXPECT_EQ(IndexCount(), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"WaitCursor on", "WaitCursor off"}));
    EXPECT_EQ(ReadHostFile(PackageHost()), packageBytes);
}

TEST_F(UnpackTest, APackageWithoutCoursewareUnpacksAndNamesNoMain) {
    // "a.qel.bak" does not count as courseware, so main stays empty.
    ASSERT_EQ(Unpack(qelgen::BuildPackage(Entries({"notes.txt", "a.qel.bak"}))), 1);
    EXPECT_EQ(main.length, 0);
    EXPECT_EQ(main.path[0], 0);
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"a.qel.bak", "notes.txt"}));
}

TEST_F(UnpackTest, AnExistingFileInAnotherCaseIsKeptByteForByte) {
    const Bytes mine = Filled(30, 200);
    WriteHostFile(Folder() / "Unit1.QEL", mine);

    // Unit1.QEL already exists, so the package's unit1.qel is not written beside it and the
    // existing bytes stay. The other two names do not clash.
    ASSERT_EQ(Unpack(qelgen::BuildPackage(Entries({"unit1.mp3", "unit1.qel", "unit1.txt"}))), 1);

    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Unit1.QEL", "unit1.mp3", "unit1.txt"}));
    EXPECT_EQ(ReadHostFile(Folder() / "Unit1.QEL"), mine);
    // The kept file is the package's courseware; the device finds it in any case.
    EXPECT_EQ(main.Path(), std::u16string(kFolder) + u"unit1.qel");
}

TEST_F(UnpackTest, UnpackingTwiceSucceedsAndChangesNothing) {
    const qelgen::Image image = qelgen::BuildPackage(Entries({"a.qel", "a.mp3"}));
    ASSERT_EQ(Unpack(image), 1);
    const Tree once = Snapshot();
    ASSERT_EQ(Unpack(image), 1);
    EXPECT_EQ(Snapshot(), once);
}

// "A.QEL" clashes with "a.qel" without regard to case, so only the first entry's data is written.
TEST_F(UnpackTest, ADuplicateNameKeepsTheFirstCopy) {
    PackagePlan plan = Entries({"a.qel", "A.QEL"});
    ASSERT_EQ(Unpack(qelgen::BuildPackage(plan)), 1);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"a.qel"});
    EXPECT_EQ(ReadHostFile(Folder() / "a.qel"), plan.entries[0].data);
}

TEST_F(UnpackTest, ALinkLeftUnderATemporaryNameIsNeitherFollowedNorReplaced) {
    const fs::path outside = temp.Path() / "outside.txt";
    WriteHostFile(outside, {'k', 'e', 'e', 'p'});
    // A symbolic link sits on a name that looks like the unpacker's temporary name for a.qel. The
    // test expects the entry to be written anyway, with the link left in place and its target
    // unchanged.
    fs::create_symlink(outside, Folder() / ".a.qel.1.part");

    ASSERT_EQ(Unpack(qelgen::BuildPackage(Entries({"a.qel"}))), 1);

    EXPECT_EQ(ReadHostFile(outside), (Bytes{'k', 'e', 'e', 'p'}));
    EXPECT_TRUE(fs::is_symlink(Folder() / ".a.qel.1.part"));
    EXPECT_EQ(ReadHostFile(Folder() / "a.qel").size(), 40u);
}

// Packages refused before anything is written: the header's tests, the
// table and the data within the file, and hostile names.
struct RefusedCase {
    const char* label;
    std::function<qelgen::Image()> build;
    PackageVerdict verdict;
};

// Three entries that unpack cleanly; each refused case changes one thing about this package.
qelgen::Image Good() { return qelgen::BuildPackage(Entries({"a.qel", "b.mp3", "c.qel"})); }

qelgen::Image WithPlan(const std::function<void(PackagePlan&)>& change) {
    PackagePlan plan = Entries({"a.qel", "b.mp3", "c.qel"});
    change(plan);
    return qelgen::BuildPackage(plan);
}

// Only the second entry, "b.mp3", gets the hostile name.
qelgen::Image WithName(std::string name) {
    return WithPlan([&](PackagePlan& plan) { plan.entries[1].name = name; });
}

qelgen::Image Damaged(const std::function<void(qelgen::Image&)>& damage) {
    qelgen::Image image = Good();
    damage(image);
    return image;
}

// Cut short, with the total size saying so.
qelgen::Image CutAt(const char* mark, std::ptrdiff_t delta) {
    return Damaged([&](qelgen::Image& image) {
        // The length is cut to the offset of the named mark plus delta. total_size is then
        // rewritten to match, so the size check passes and a later check refuses the file.
        // Example: CutAt("entry2", 10) ends ten bytes into the third table entry, which gives
        // ShortTable.
        qelgen::Truncate(image, static_cast<std::size_t>(static_cast<std::ptrdiff_t>(image.At(mark)) + delta));
        qelgen::SetU32(image, "total_size", static_cast<std::uint32_t>(image.bytes.size()));
    });
}

class RefusedPackageTest : public UnpackTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPackageTest, WritesNothingAndChangesNothing) {
    const qelgen::Image image = GetParam().build();
    // The package is placed before the snapshot, so it is part of the "before" tree and must come
    // through unchanged.
    PutPackage(image);
    const Tree before = Snapshot();

    EXPECT_EQ(UnpackPackageFile(ctx, posixFiles.Map().ToDevice(PackageHost()), main), 0);

    EXPECT_EQ(Snapshot(), before);
    // Reading the same bytes directly confirms the refusal happened for the expected reason; the
    // read callback is ignored.
    testing::MemoryFile file(image.bytes, [](std::uint64_t, std::size_t) {});
    EXPECT_EQ(ReadPackage(file).verdict, GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, RefusedPackageTest,
    ::testing::Values(
        RefusedCase{"count_zero", [] { return WithPlan([](PackagePlan& s) { s.count = 0; }); },
                    PackageVerdict::BadHeader},
        RefusedCase{"magic_of_another_count",
                    [] { return WithPlan([](PackagePlan& s) { s.magicCount = 4; }); },
                    PackageVerdict::BadHeader},
        RefusedCase{"reserved_byte_1_zero",
                    [] { return WithPlan([](PackagePlan& s) { s.reserved = {0, 1, 0}; }); },
                    PackageVerdict::BadHeader},
        RefusedCase{"reserved_byte_2_zero",
                    [] { return WithPlan([](PackagePlan& s) { s.reserved = {1, 0, 0}; }); },
                    PackageVerdict::BadHeader},
        RefusedCase{"reserved_byte_3_set",
                    [] { return WithPlan([](PackagePlan& s) { s.reserved = {1, 1, 1}; }); },
                    PackageVerdict::BadHeader},
        RefusedCase{"total_size_zero",
                    [] { return WithPlan([](PackagePlan& s) { s.totalSize = 0; }); },
                    PackageVerdict::BadHeader},
        RefusedCase{"file_one_byte_longer",
                    [] { return Damaged([](qelgen::Image& i) { i.bytes.push_back(0); }); },
                    PackageVerdict::SizeMismatch},
        RefusedCase{"file_one_byte_shorter", [] { return Damaged([](qelgen::Image& i) { i.bytes.pop_back(); }); },
                    PackageVerdict::SizeMismatch},
        RefusedCase{"cut_in_the_header",
                    [] { return Damaged([](qelgen::Image& i) { qelgen::Truncate(i, 40); }); },
                    PackageVerdict::Unreadable},
        RefusedCase{"cut_in_the_table", [] { return CutAt("entry2", 10); },
                    PackageVerdict::ShortTable},
        RefusedCase{"count_beyond_the_file",
                    [] { return WithPlan([](PackagePlan& s) { s.count = 255; }); },
                    PackageVerdict::ShortTable},
        RefusedCase{"cut_in_the_last_data", [] { return CutAt("data2", 3); },
                    PackageVerdict::BadEntry},
        RefusedCase{"offset_past_the_end",
                    [] { return WithPlan([](PackagePlan& s) { s.entries[2].offset = 0x7FFFFFFF; }); },
                    PackageVerdict::BadEntry},
        RefusedCase{"sum_wrapping_32_bits", [] {
                        // 0xFFFFFFF0 + 0x20 is 0x100000010, which wraps to 0x10 in 32 bits, inside
                        // the file; the entry must still be refused.
                        return WithPlan([](PackagePlan& s) {
                            s.entries[2].offset = 0xFFFFFFF0u;
                            s.entries[2].size = 0x20u;
                        });
                    },
                    PackageVerdict::BadEntry}),
    [](const auto& info) { return std::string(info.param.label); });

INSTANTIATE_TEST_SUITE_P(
    HostileNames, RefusedPackageTest,
    ::testing::Values(RefusedCase{"parent_backslash", [] { return WithName("..\\..\\x.qel"); },
                                  PackageVerdict::BadEntry},
                      RefusedCase{"parent_slash", [] { return WithName("../../x.qel"); },
                                  PackageVerdict::BadEntry},
                      RefusedCase{"absolute", [] { return WithName("/tmp/x.qel"); },
                                  PackageVerdict::BadEntry},
                      RefusedCase{"drive", [] { return WithName("C:x.qel"); }, PackageVerdict::BadEntry},
                      RefusedCase{"dot_dot", [] { return WithName(".."); }, PackageVerdict::BadEntry},
                      RefusedCase{"empty", [] { return WithName(""); }, PackageVerdict::BadEntry},
                      RefusedCase{"wildcard", [] { return WithName("*.qel"); }, PackageVerdict::BadEntry},
                      RefusedCase{"trailing_space", [] { return WithName("b.mp3 "); },
                                  PackageVerdict::BadEntry},
                      RefusedCase{"device_name", [] { return WithName("Con.mp3"); },
                                  PackageVerdict::BadEntry},
                      RefusedCase{"control_character", [] { return WithName("b\r.mp3"); },
                                  PackageVerdict::BadEntry},
                      RefusedCase{"high_byte", [] { return WithName("b\xff.mp3"); },
                                  PackageVerdict::BadEntry}),
    [](const auto& info) { return std::string(info.param.label); });

// A failure while writing the second of three entries.
struct FaultCase {
    const char* label;
    FaultAt fault;
};

class MidwayFailureTest : public UnpackTest, public ::testing::WithParamInterface<FaultCase> {};

// Every run ends the same way: the first entry is kept whole, no temporary file is left, the index
// count is reset, the wait cursor is turned off, and the package is untouched.
TEST_P(MidwayFailureTest, KeepsWhatWasWrittenLeavesNoTemporaryFileAndInvalidatesTheIndex) {
    files.fault = GetParam().fault;
    // Fault number 2 falls on b.mp3, the second entry.
    files.faultNumber = 2;
    // Entries of 3000 bytes pass the 1 KB point where a Write fault starts.
    const PackagePlan plan = Entries({"a.qel", "b.mp3", "c.qel"}, 3000);

    EXPECT_EQ(Unpack(qelgen::BuildPackage(plan)), 0);

    EXPECT_EQ(FolderNames(), std::vector<std::string>{"a.qel"});
    EXPECT_EQ(ReadHostFile(Folder() / "a.qel"), plan.entries[0].data);
    EXPECT_EQ(IndexCount(), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"WaitCursor on", "WaitCursor off"}));
    EXPECT_EQ(ReadHostFile(PackageHost()), packageBytes);
}

INSTANTIATE_TEST_SUITE_P(Faults, MidwayFailureTest,
                         ::testing::Values(FaultCase{"create", FaultAt::Create},
                                           FaultCase{"write", FaultAt::Write},
                                           FaultCase{"sync", FaultAt::Sync},
                                           FaultCase{"rename", FaultAt::Rename}),
                         [](const auto& info) { return std::string(info.param.label); });

// When the very first create fails, no file was written, so the index keeps its count of 7.
TEST_F(UnpackTest, AFailureBeforeAnythingIsWrittenLeavesTheIndexAlone) {
    files.fault = FaultAt::Create;
    files.faultNumber = 1;
    EXPECT_EQ(Unpack(Good()), 0);
    EXPECT_TRUE(FolderNames().empty());
    EXPECT_EQ(IndexCount(), 7);
}

}  // namespace
}  // namespace vane
