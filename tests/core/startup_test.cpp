/*
 * Starts and stops the main window with SetUpMainWindow and TearDownMainWindow on a TestDevice
 * whose files live in a temporary folder, and checks what each leaves behind. The config cases
 * feed qel.cfg as missing, empty, foreign, short or valid and compare the file, the set-aside copy
 * and the dictionary list popup afterwards. FailingFiles wraps the device's file system to fail
 * one open or swallow config writes, and the headless host can fail a numbered allocation; every
 * such start must end in one warning box with everything released. The shutdown tests put
 * recording handlers into the context to check the order of calls and what is written before the
 * config file closes.
 */
#include "core/startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config_file.h"
#include "core/main_window.h"
#include "core/message_table.h"
#include "tests/core/test_device.h"

namespace vane {
namespace {

using testing::ReadHostFile;
using testing::TestDevice;
using testing::WriteHostFile;

// A full-size file with the marker, a learner byte and a nonzero last byte; a start that rewrote
// or cut the file would lose the 3 or the 0x5A and fail the comparison.
std::vector<std::uint8_t> ValidConfig() {
    std::vector<std::uint8_t> bytes(config::kSize, 0);
    bytes[0] = config::kMarker;
    bytes[config::kQueryHistoryOffset] = 3;  // some learner data
    bytes[config::kSize - 1] = 0x5A;
    return bytes;
}

// One start-up case: whether qel.cfg exists, its bytes and the two outcomes expected.
struct ConfigCase {
    const char* name;
    bool present;
    std::vector<std::uint8_t> bytes;
    bool expectFresh;         // rewritten as a fresh file, dictionary list opened
    bool expectSetAside;      // the old content kept as qel.cfg.bad
};

class StartupConfigTest : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(StartupConfigTest, LeavesTheFileAsDesigned) {
    const ConfigCase& c = GetParam();
    TestDevice device;
    // "missing" writes no file at all, while "empty" writes a file of zero bytes; both must end
    // with a fresh file.
    if (c.present) WriteHostFile(device.ConfigPath(), c.bytes);
    // Set before start-up because the fresh-file cases open the dictionary list popup during
    // SetUpMainWindow.
    device.ctx.popupRowFiller = testing::FillOneTestRow;

    ASSERT_TRUE(SetUpMainWindow(device.ctx, u""));

    const std::vector<std::uint8_t> after = ReadHostFile(device.ConfigPath());
    ASSERT_EQ(after.size(), config::kSize);
    EXPECT_EQ(after[0], config::kMarker);
    if (c.expectFresh) {
        // A fresh file is the marker followed by kSize - 1 zero bytes.
        EXPECT_EQ(std::count(after.begin() + 1, after.end(), 0), static_cast<long>(config::kSize - 1));
        ASSERT_TRUE(device.ctx.selectionPopup);
        EXPECT_EQ(device.ctx.selectionPopup->kind, kDictionarySettingList);
    } else {
        std::vector<std::uint8_t> expected = c.bytes;
        expected.resize(config::kSize, 0);  // a short file is padded, never cut
        EXPECT_EQ(after, expected);
        EXPECT_FALSE(device.ctx.selectionPopup);
    }
    const auto aside = device.DataFolder() / "qel.cfg.bad";
    // Only the foreign case sets content aside, and the copy must hold the original bytes exactly.
    EXPECT_EQ(std::filesystem::exists(aside), c.expectSetAside);
    if (c.expectSetAside) {
        EXPECT_EQ(ReadHostFile(aside), c.bytes);
    }
    // Every case repairs or keeps the file silently, without a message box.
    EXPECT_TRUE(device.host.boxes.empty());
    TearDownMainWindow(device.ctx);
}

// 500 bytes with 7 in the marker's place, which start-up treats as not its own file.
std::vector<std::uint8_t> Foreign() {
    std::vector<std::uint8_t> bytes(500, 0x41);
    bytes[0] = 7;
    return bytes;
}

// Shorter than a full file but with the marker, so it is kept; the nonzero bytes at 1721 and 2599
// prove padding leaves them in place.
std::vector<std::uint8_t> ShortWithMarker() {
    std::vector<std::uint8_t> bytes(2600, 0);
    bytes[0] = config::kMarker;
    bytes[1721] = 1;  // a dictionary record begins
    bytes[2599] = 9;
    return bytes;
}

// missing and empty become fresh files with nothing set aside; foreign becomes a fresh file with
// its content set aside; short_with_marker and valid are kept.
INSTANTIATE_TEST_SUITE_P(
    Files, StartupConfigTest,
    ::testing::Values(ConfigCase{"missing", false, {}, true, false},
                      ConfigCase{"empty", true, {}, true, false},
                      ConfigCase{"foreign", true, Foreign(), true, true},
                      ConfigCase{"short_with_marker", true, ShortWithMarker(), false, false},
                      ConfigCase{"valid", true, ValidConfig(), false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Startup, ForeignFileReplacesAnOlderSetAsideCopy) {
    TestDevice device;
    // An earlier set-aside copy exists, so the new foreign content has to replace it rather than
    // be refused.
    WriteHostFile(device.DataFolder() / "qel.cfg.bad", {1, 2, 3});
    WriteHostFile(device.ConfigPath(), Foreign());
    ASSERT_TRUE(SetUpMainWindow(device.ctx, u""));
    EXPECT_EQ(ReadHostFile(device.DataFolder() / "qel.cfg.bad"), Foreign());
    TearDownMainWindow(device.ctx);
}

// Links in place of the program's own files lead to a user's files, which
// stay as they are: the settings link is set aside like a foreign file and a
// fresh file made, the index is rebuilt into a new file, the skin ignored.
TEST(Startup, LinksInPlaceOfTheDataFilesAreNeverFollowed) {
    namespace fs = std::filesystem;
    TestDevice device;
    testing::TempFolder outside;
    const std::vector<std::uint8_t> user = {'X', 'Y', 'Z', 1, 2, 3, 4, 5};
    for (const char* name : {"settings", "index", "skin"}) WriteHostFile(outside.Path() / name, user);
    // Each data file name is a symlink to a user file outside the data folder.
    fs::create_symlink(outside.Path() / "settings", device.ConfigPath());
    fs::create_symlink(outside.Path() / "index", device.DataFolder() / "qelkj.dat");
    fs::create_symlink(outside.Path() / "skin", device.DataFolder() / "qel_res.dat");
    device.ctx.popupRowFiller = testing::FillOneTestRow;

    ASSERT_TRUE(SetUpMainWindow(device.ctx, u""));
    // The user files are checked after start-up and again after teardown, so neither stage may
    // write through a link.
    for (const char* name : {"settings", "index", "skin"}) EXPECT_EQ(ReadHostFile(outside.Path() / name), user) << name;
    // The link itself was moved aside as qel.cfg.bad, and a real file now stands at the config
    // path.
    EXPECT_TRUE(fs::is_symlink(device.DataFolder() / "qel.cfg.bad"));
    EXPECT_FALSE(fs::is_symlink(device.ConfigPath()));
    const std::vector<std::uint8_t> config = ReadHostFile(device.ConfigPath());
    ASSERT_EQ(config.size(), config::kSize);
    EXPECT_EQ(config[0], config::kMarker);
    ASSERT_TRUE(device.ctx.selectionPopup);
    EXPECT_EQ(device.ctx.selectionPopup->kind, kDictionarySettingList);
    // The index link is gone and a regular file of the program's own stands in its place.
    EXPECT_FALSE(fs::is_symlink(device.DataFolder() / "qelkj.dat"));
    EXPECT_TRUE(fs::is_regular_file(device.DataFolder() / "qelkj.dat"));
    EXPECT_TRUE(device.ctx.courseIndexFile);
    // The skin link is ignored: no resource pack is opened, and as below no box is shown either.
    EXPECT_FALSE(device.ctx.resourcePackFile);
    EXPECT_TRUE(device.host.boxes.empty());
    TearDownMainWindow(device.ctx);
    for (const char* name : {"settings", "index", "skin"}) EXPECT_EQ(ReadHostFile(outside.Path() / name), user) << name;
}

TEST(Startup, ReachesTheHomeScreenWithItsDesignedState) {
    TestDevice device;
    WriteHostFile(device.ConfigPath(), ValidConfig());
    ASSERT_TRUE(SetUpMainWindow(device.ctx, u""));
    const AppContext& ctx = device.ctx;
    // The expected values are the home screen's start-up state; only the back buffer's shape is
    // derived here: 240 and 268 are half of 480 and 536, the centre pixel.
    EXPECT_EQ(ctx.screenMode, kHomeScreen);
    EXPECT_EQ(ctx.homeIcon, 5);
    EXPECT_EQ(ctx.homeIconCount, 6);
    EXPECT_EQ(ctx.colourTable[6], 0xC6FDFFu);
    EXPECT_EQ(ctx.dictionaryStatus, static_cast<std::uint8_t>(DictionaryStatus::NoneConfigured));
    ASSERT_TRUE(ctx.courseFile);
    EXPECT_EQ(ctx.courseFile->allocationSize, 65536u);
    EXPECT_EQ(ctx.mainLayout.capacity, 10240);
    EXPECT_TRUE(ctx.configFile);
    EXPECT_TRUE(ctx.courseIndexFile);
    EXPECT_FALSE(ctx.resourcePackFile);  // no qel_res.dat: no error either
    EXPECT_TRUE(std::filesystem::exists(device.DataFolder() / "qelkj.dat"));
    ASSERT_TRUE(ctx.shell.backBuffer);
    EXPECT_EQ(ctx.shell.backBuffer->width, 480);
    EXPECT_EQ(ctx.shell.backBuffer->height, 536);
    // The first picture is rendered: the home background is white.
    EXPECT_EQ(ctx.shell.backBuffer->At(240, 268), 0xFFFFFFu);
    // The first picture was already rendered during start-up, so no repaint is left pending.
    EXPECT_EQ(ctx.repaintFlags, 0);
    // It is pictures only: no font face was opened for it.
    ASSERT_TRUE(ctx.shell.fontEngine);
    EXPECT_EQ(ctx.shell.fontEngine->OpenFaceCount(), 0u);
    TearDownMainWindow(device.ctx);
    // Teardown closes the config file and drops the shell instance.
    EXPECT_FALSE(device.ctx.configFile);
    EXPECT_FALSE(device.ctx.shell.instance);
}

TEST(Startup, EveryStartRegistersTheCoursewareThenThePackageType) {
    TestDevice device;
    WriteHostFile(device.ConfigPath(), ValidConfig());
    // Two full starts on the same device: registration happens once per start, not only the first
    // time.
    for (int start = 0; start < 2; ++start) {
        ASSERT_TRUE(SetUpMainWindow(device.ctx, u""));
        TearDownMainWindow(device.ctx);
    }
    using Type = headless::FileTypeRegistration::Type;
    // Each registration carries both types in this order, courseware first, then package.
    const std::vector<Type> types = {{u".qel", u"Qel Courseware File", u"application/qel"},
                                     {u".qep", u"Qel Package File", u"application/qep"}};
    ASSERT_EQ(device.host.fileTypeRegistrations.size(), 2u);
    for (const headless::FileTypeRegistration& registration : device.host.fileTypeRegistrations) {
        EXPECT_EQ(registration.programTitle, kProductTitle);
        EXPECT_EQ(registration.types, types);
    }
}

TEST(Startup, FallsBackToStorageFolderWithoutMyDocuments) {
    TestDevice device;
    // Removing the data folder and creating Storage/My Documents makes start-up pick that folder
    // for qel.cfg.
    std::filesystem::remove_all(device.DataFolder());
    std::filesystem::create_directories(device.temp.Path() / "Storage" / "My Documents");
    ASSERT_TRUE(SetUpMainWindow(device.ctx, u""));
    EXPECT_TRUE(std::filesystem::exists(device.temp.Path() / "Storage" / "My Documents" / "qel.cfg"));
    TearDownMainWindow(device.ctx);
}

// A file system that fails chosen operations, to break start-up step by step.
class FailingFiles : public FileSystem {
public:
    // Holds the inner file system by reference, so that file system has to outlive this wrapper.
    explicit FailingFiles(FileSystem& inner) : inner_(inner) {}

    std::u16string failOpen;   // a path whose open fails
    bool failConfigWrites = false;

    // An exact match on failOpen fails the open; any other open goes through, and a successful
    // open of a path ending in qel.cfg is wrapped so its writes are lost.
    FileHandle Open(std::u16string_view path, OpenMode mode) override {
        if (path == failOpen) return nullptr;
        FileHandle file = inner_.Open(path, mode);
        if (file && failConfigWrites && path.ends_with(u"qel.cfg"))
            return std::make_unique<ReadOnlyFile>(std::move(file));
        return file;
    }
    // Every other operation is forwarded unchanged, so only opens can fail.
    bool Exists(std::u16string_view p) override { return inner_.Exists(p); }
    bool IsFolder(std::u16string_view p) override { return inner_.IsFolder(p); }
    bool IsLink(std::u16string_view p) override { return inner_.IsLink(p); }
    bool CreateFolder(std::u16string_view p) override { return inner_.CreateFolder(p); }
    FolderHandle OpenFolder(std::u16string_view p) override { return inner_.OpenFolder(p); }
    bool DeleteFile(std::u16string_view p) override { return inner_.DeleteFile(p); }
    bool Rename(std::u16string_view a, std::u16string_view b) override { return inner_.Rename(a, b); }
    bool MoveFile(std::u16string_view a, std::u16string_view b) override {
        return inner_.MoveFile(a, b);
    }
    std::vector<std::u16string> StorageCards() override { return inner_.StorageCards(); }
    std::optional<std::vector<FolderEntry>> ListFolder(std::u16string_view p) override {
        return inner_.ListFolder(p);
    }
    bool ClearReadOnly(std::u16string_view p) override { return inner_.ClearReadOnly(p); }

private:
    // Writes nothing: a full disk.
    class ReadOnlyFile : public File {
    public:
        // Reads, seeks, size and sync reach the real file; Write reports zero bytes written, as on
        // a full disk.
        explicit ReadOnlyFile(FileHandle inner) : inner_(std::move(inner)) {}
        std::size_t Read(void* b, std::size_t n) override { return inner_->Read(b, n); }
        std::size_t Write(const void*, std::size_t) override { return 0; }
        bool Seek(std::uint64_t o) override { return inner_->Seek(o); }
        std::optional<std::uint64_t> Size() override { return inner_->Size(); }
        bool Sync() override { return inner_->Sync(); }

    private:
        FileHandle inner_;
    };
    FileSystem& inner_;
};

// The failure one start-up case provokes and the text its warning box must show.
struct FailureCase {
    const char* name;
    std::u16string failOpen;
    bool failConfigWrites;
    int failAllocation;
    std::u16string expectedText;
};

class StartupFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StartupFailureTest, ReportsAndClosesEverything) {
    const FailureCase& c = GetParam();
    TestDevice device;
    FailingFiles failing(device.files);
    failing.failOpen = c.failOpen;
    failing.failConfigWrites = c.failConfigWrites;
    // A host built over the failing files, put into the context, so all of start-up's file access
    // goes through FailingFiles.
    headless::HeadlessHost host(failing);
    host.failAllocationNumber = c.failAllocation;
    device.ctx.host = &host;

    EXPECT_FALSE(SetUpMainWindow(device.ctx, u"\\My Documents\\a.qel"));

    // Exactly one warning, titled with the product title and not owned by the main window; the
    // same text is expected for a failed open and for lost writes.
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].request.text, c.expectedText);
    EXPECT_EQ(host.boxes[0].request.kind, MessageBoxKind::Warning);
    EXPECT_FALSE(host.boxes[0].request.ownedByMainWindow);
    EXPECT_EQ(host.boxes[0].request.title, kProductTitle);
    const AppContext& ctx = device.ctx;
    // Every resource start-up took is released again, the modal count is back to 0 and no file
    // type was registered.
    EXPECT_FALSE(ctx.shell.instance);
    EXPECT_FALSE(ctx.configFile);
    EXPECT_FALSE(ctx.courseIndexFile);
    EXPECT_FALSE(ctx.courseFile);
    EXPECT_FALSE(ctx.mainLayout.lines);
    EXPECT_FALSE(ctx.shell.backBuffer);
    EXPECT_EQ(ctx.modalBoxOpen, 0);
    EXPECT_TRUE(host.fileTypeRegistrations.empty());
    // Nothing survives to receive events.
    UiEvent key;
    key.kind = UiEventKind::KeyDown;
    key.a = vk::Return;
    // With no window left, a delivered Return key is handled by nothing and returns 0.
    EXPECT_EQ(host.Deliver(key), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StartupFailureTest,
    ::testing::Values(
        FailureCase{"config_open", u"\\My Documents\\qel.cfg", false, 0, u"打开配置文件失败！"},
        FailureCase{"course_file_memory", u"", false, 1, u"内存不足！"},
        FailureCase{"layout_memory", u"", false, 2, u"内存不足！"},
        FailureCase{"config_write", u"", true, 0, u"打开配置文件失败！"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Startup, MissingIndexFileIsNoFailure) {
    TestDevice device;
    WriteHostFile(device.ConfigPath(), ValidConfig());
    FailingFiles failing(device.files);
    // Only the index open fails; unlike the config open, that is no failure of start-up.
    failing.failOpen = u"\\My Documents\\qelkj.dat";
    headless::HeadlessHost host(failing);
    device.ctx.host = &host;
    ASSERT_TRUE(SetUpMainWindow(device.ctx, u""));
    EXPECT_FALSE(device.ctx.courseIndexFile);
    EXPECT_TRUE(host.boxes.empty());
    TearDownMainWindow(device.ctx);
}

TEST(Startup, RefusesACommandLinePathTooLongForACourseReference) {
    TestDevice device;
    WriteHostFile(device.ConfigPath(), ValidConfig());
    const std::u16string folder = u"\\My Documents\\";
    const std::u16string name = u"lesson.qel";
    // "\\My Documents\\" is 14 characters and "lesson.qel" 10, so 88 - 14 - 10 = 64 'x' characters
    // make the path exactly 88 long.
    const std::u16string path = folder + std::u16string(88 - folder.size() - name.size(), u'x') + name;
    ASSERT_EQ(path.size(), 88u);
    // Start-up still succeeds; only the course is refused, with a box naming the path without its
    // folder.
    ASSERT_TRUE(SetUpMainWindow(device.ctx, path));
    ASSERT_EQ(device.host.boxes.size(), 1u);
    EXPECT_EQ(device.host.boxes[0].request.text,
              path.substr(folder.size()) + u"\n\n操作失败！");
    EXPECT_EQ(device.host.boxes[0].request.kind, MessageBoxKind::Warning);
    TearDownMainWindow(device.ctx);
}

// Screen handlers that record what shutdown asks of them and what they see.
struct ShutdownRecord {
    std::vector<std::string> calls;
    CourseRef lastCoursewareAtLeave;
    int modeAtLeave = -1;
};
// The handlers are plain functions, so they reach the test's record through this pointer, set only
// while the test runs.
ShutdownRecord* record = nullptr;

// Records the call, then runs the home screen's own handler so shutdown still gets its usual
// behaviour.
void RecordingCoursewareChanged(AppContext& ctx, int opened) {
    record->calls.push_back("coursewareChanged " + std::to_string(opened));
    HomeCoursewareChanged(ctx, opened);
}

// Entering does nothing; leaving saves the mode, stores the current courseware for that mode, then
// changes the mode settings and writes them, so the test can see whether these writes reach the
// file before it closes.
int RecordingEnterLeave(AppContext& ctx, int enter) {
    record->calls.push_back("enterLeave " + std::to_string(enter));
    if (enter) return 0;
    record->modeAtLeave = ctx.screenMode;
    ReadWriteLastCourseware(ctx, record->lastCoursewareAtLeave, ctx.screenMode, 1);
    ctx.modeSettings = {1, 3, 0, 0, 0, 0, 2, 0, 0, 0, 2, 0};  // a setting changed on leaving
    ReadWriteModeSettings(ctx, 0);
    return 0;
}

TEST(Shutdown, ScreenLeavesInItsOwnModeAfterItsCoursewareIsRemembered) {
    TestDevice device;
    WriteHostFile(device.ConfigPath(), ValidConfig());
    ShutdownRecord seen;
    record = &seen;
    AppContext& ctx = device.ctx;
    ASSERT_TRUE(SetUpMainWindow(ctx, u""));

    WriteHostFile(device.DataFolder() / "book.qel", {1, 2, 3});
    // An open courseware file and a course reference, so teardown has a courseware to report as
    // closed and remember.
    ctx.courseFile->file = device.files.Open(u"\\My Documents\\book.qel", OpenMode::ReadWriteExisting);
    ASSERT_TRUE(MakeCourseRef(u"\\My Documents\\book.qel", kCourseRefSlot, ctx.currentCourse));
    ctx.screenMode = kReadingScreen;
    ctx.handlers.enterLeave = RecordingEnterLeave;
    ctx.handlers.coursewareChanged = RecordingCoursewareChanged;

    TearDownMainWindow(ctx);
    record = nullptr;

    // The courseware is reported closed before the screen leaves, and the screen leaves while
    // still in the reading mode.
    EXPECT_EQ(seen.calls, (std::vector<std::string>{"coursewareChanged 0", "enterLeave 0"}));
    EXPECT_EQ(seen.modeAtLeave, kReadingScreen);
    EXPECT_EQ(seen.lastCoursewareAtLeave.Path(), u"\\My Documents\\book.qel");
    const std::vector<std::uint8_t> after = ReadHostFile(device.ConfigPath());
    const auto offset = config::ModeSettingsOffset(kReadingScreen);
    // Bytes 0, 1 and 6 carry the values the leave handler wrote, so its write reached qel.cfg
    // before teardown closed it.
    EXPECT_EQ(after[offset], 1);
    EXPECT_EQ(after[offset + 1], 3);
    EXPECT_EQ(after[offset + 6], 2);
    EXPECT_EQ(after[config::LastCoursewareOffset(kReadingScreen)], 1);  // kind: a courseware file
    EXPECT_FALSE(ctx.courseFile);
    EXPECT_FALSE(ctx.configFile);
}

TEST(Shutdown, ExitCommandTearsDownAndQuits) {
    TestDevice device;
    ASSERT_TRUE(SetUpMainWindow(device.ctx, u""));
    // A running power watch, so the check below proves the exit command stops it.
    StartPowerWatch(device.ctx);
    UiEvent exit;
    exit.kind = UiEventKind::Command;
    exit.a = cmd::kExit;
    // The exit command is handled (1), destroys the window, quits with exit code 0 and releases
    // the shell and config file.
    EXPECT_EQ(device.host.Deliver(exit), 1);
    EXPECT_TRUE(device.host.destroyed);
    EXPECT_TRUE(device.host.quit);
    EXPECT_EQ(device.host.exitCode, 0);
    EXPECT_FALSE(device.host.powerWatch);
    EXPECT_FALSE(device.ctx.shell.instance);
    EXPECT_FALSE(device.ctx.configFile);
}

}  // namespace
}  // namespace vane
