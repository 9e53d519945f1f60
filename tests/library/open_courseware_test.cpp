/*
 * Tests opening courseware, directly and from a path, against a TestDevice whose screen installers
 * for modes 1 to 7 are fakes. The fakes log each enter, leave, courseware change and audio event
 * into the FakeScreens that the global screens points to, and take a snapshot of the context when
 * a courseware is reported opened. Fixtures write qelgen courseware, packages and MP3 companions
 * below the device's temporary folder. The tests then check the log order, the resulting mode and
 * course, which files are still held, the message boxes shown and where files were moved. screens
 * is set before the window is set up and cleared only after it is torn down, because every fake
 * dereferences it.
 */
#include "library/open_courseware.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "audio/global_player.h"
#include "audio/playback.h"
#include "base/file_io.h"
#include "base/little_endian.h"
#include "core/config_file.h"
#include "core/forwarded_path.h"
#include "core/home_screen.h"
#include "core/startup.h"
#include "library/move_courseware.h"
#include "tests/audio/audio_test_support.h"
#include "tests/core/test_device.h"
#include "tools/qelgen/container.h"
#include "tools/qelgen/damage.h"
#include "tools/qelgen/media.h"
#include "tools/qelgen/package.h"

namespace vane {
namespace {

namespace fs = std::filesystem;
using qelgen::CoursewarePlan;
using testing::ReadHostFile;
using testing::TestDevice;
using testing::WriteHostFile;

// What the fake screens saw when told that a courseware was opened.
struct OpenedSeen {
    // -1 means no opened notice has been seen yet.
    int mode = -1;
    PlaybackState playback = PlaybackState::None;
    std::u16string current;
    std::uint32_t coursewareId = 0;
    bool fileOpen = false;
};

struct HeardEvent {
    AudioEvent event;
    std::uint32_t positionMs;
    bool operator==(const HeardEvent&) const = default;
};

// Lets gtest print a mismatched event as its number and position instead of raw bytes.
void PrintTo(const HeardEvent& e, std::ostream* out) {
    *out << "{event " << static_cast<int>(e.event) << ", " << e.positionMs << " ms}";
}

struct FakeScreens {
    std::vector<std::string> log;
    // Indexed by screen mode; a true entry makes entering that mode return 1, which the open
    // treats as a refusal.
    std::array<bool, 8> refuse{};
    OpenedSeen opened;
    std::int16_t speedPercent = 0;  // the speed the screens with course audio choose
    std::vector<HeardEvent> heard;
};
// A global, because the handlers are plain functions that receive only the context.
FakeScreens* screens = nullptr;

int FakeEnterLeave(AppContext& ctx, int enter) {
    screens->log.push_back((enter ? "enter " : "leave ") + std::to_string(ctx.screenMode));
    // Only entering can be refused; a leave always returns 0.
    return enter && screens->refuse[ctx.screenMode] ? 1 : 0;
}

void FakeCoursewareChanged(AppContext& ctx, int opened) {
    screens->log.push_back("coursewareChanged " + std::to_string(opened));
    if (opened) {
        // Taken at the moment of the notice, so the tests see the state the new screen saw, not
        // what later steps changed.
        screens->opened = {ctx.screenMode, ctx.playbackState, std::u16string(ctx.currentCourse.Path()),
                           ctx.coursewareId, IsCourseFileOpen(ctx.courseFile.get())};
    }
    // Passes the notice on to the home screen's handler so that its own work still runs after the
    // log entry.
    HomeCoursewareChanged(ctx, opened);
}

int FakeAudioEvent(AppContext&, AudioEvent event, std::uint32_t positionMs, PlaybackState) {
    screens->log.push_back("audioEvent " + std::to_string(static_cast<int>(event)));
    screens->heard.push_back({event, positionMs});
    return kRepaint;
}

bool FakeInstaller(AppContext& ctx) {
    ctx.handlers.enterLeave = FakeEnterLeave;
    ctx.handlers.coursewareChanged = FakeCoursewareChanged;
    return true;
}

// The screens of the modes with course audio say so, as the real ones will.
bool FakeAudioInstaller(AppContext& ctx) {
    FakeInstaller(ctx);
    ctx.handlers.audioEvent = FakeAudioEvent;
    // This flag and the speed are what make the open bind a companion in these modes; modes
    // without this installer get no course audio.
    ctx.usesCoursewareAudio = 1;
    ctx.speedPercent = screens->speedPercent;
    return true;
}

CoursewarePlan Course(std::uint8_t type, std::uint32_t id) {
    CoursewarePlan plan;
    plan.courseType = type;
    plan.courseId = id;
    // The title's last character follows the type: a type of 2 gives u"Course 2".
    plan.title = u"Course " + std::u16string(1, static_cast<char16_t>(u'0' + type));
    return plan;
}

class OpenCoursewareTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::uint8_t> config(config::kSize, 0);
        config[0] = config::kMarker;
        WriteHostFile(device.ConfigPath(), config);
        fs::create_directories(device.DataFolder() / "Verbanta");
        screens = &seen;
        ASSERT_TRUE(SetUpMainWindow(ctx(), u""));
        for (int mode = 1; mode < 8; ++mode) {
            // Only modes 1, 5 and 6 get course audio; the others use the plain fake.
            const bool audio = mode == 1 || mode == 5 || mode == 6;
            ctx().installerOverrides[static_cast<std::size_t>(mode)] =
                audio ? FakeAudioInstaller : FakeInstaller;
        }
    }
    void TearDown() override {
        TearDownMainWindow(ctx());
        screens = nullptr;
    }

    AppContext& ctx() { return device.ctx; }
    headless::NullWaveOut& output() { return *device.host.waveOut; }

    // Writes a courseware at a host path below the temporary folder and
    // returns its device path.
    std::u16string Put(const fs::path& relative, const CoursewarePlan& plan) {
        return PutBytes(relative, qelgen::BuildCourseware(plan).bytes);
    }
    std::u16string PutBytes(const fs::path& relative, const qelgen::Bytes& bytes) {
        const fs::path host = device.temp.Path() / relative;
        fs::create_directories(host.parent_path());
        WriteHostFile(host, bytes);
        return device.files.Map().ToDevice(host);
    }
    std::u16string InFolder(const char* name, const CoursewarePlan& plan) {
        return Put(fs::path("My Documents") / "Verbanta" / name, plan);
    }

    // kind defaults to 1, the value the file-kind cases use for a plain courseware; 2 marks an
    // embedded one.
    OpenCoursewareStatus Open(std::u16string_view path, int demanded = 0, std::uint8_t kind = 1) {
        CourseRef ref;
        EXPECT_TRUE(MakeCourseRef(path, kCourseRefSlot, ref));
        ref.kind = kind;
        return OpenCourseware(ctx(), ref, demanded);
    }

    // True when nobody holds the file: another writer can open it.
    bool Released(std::u16string_view path) {
        // A read-write open succeeds only if nothing else holds the file; the handle it returns is
        // not kept.
        return device.files.Open(path, OpenMode::ReadWriteExisting) != nullptr;
    }

    std::vector<std::u16string> BoxTexts() const {
        std::vector<std::u16string> texts;
        for (const auto& box : device.host.boxes) texts.push_back(box.request.text);
        return texts;
    }

    TestDevice device;
    FakeScreens seen;
};

struct CompanionCase {
    const char* name;
    bool companion;
    PlaybackState playback;
};

class OpenWithCompanionTest : public OpenCoursewareTest,
                              public ::testing::WithParamInterface<CompanionCase> {};

TEST_P(OpenWithCompanionTest, SwitchesToTheTypesModeThenTellsTheScreenWithAudioBound) {
    const std::u16string path = InFolder("talk.qel", Course(kListeningCourse, 321));
    if (GetParam().companion) PutBytes("My Documents/Verbanta/talk.mp3", qelgen::SilentMp3(10));
    CourseRef ref;
    ASSERT_TRUE(MakeCourseRef(path, kCourseRefSlot, ref));

    EXPECT_EQ(OpenCourseware(ctx(), ref, 0), OpenCoursewareStatus::Opened);

    // Opening from home logs only the enter into mode 1 and then the open notice; home's leave is
    // not logged by these fakes.
    EXPECT_EQ(seen.log, (std::vector<std::string>{"enter 1", "coursewareChanged 1"}));
    EXPECT_EQ(seen.opened.mode, kListeningScreen);
    EXPECT_EQ(seen.opened.playback, GetParam().playback);
    EXPECT_EQ(seen.opened.current, path);
    EXPECT_EQ(seen.opened.coursewareId, 321u);
    EXPECT_TRUE(seen.opened.fileOpen);
    EXPECT_EQ(ref.courseType, kListeningCourse);
    EXPECT_EQ(ctx().repaintFlags, repaint::kAll);
    EXPECT_FALSE(Released(path));
    // The companion is bound to the player, nothing queued yet.
    EXPECT_EQ(ctx().activeSource, ctx().courseAudio.get());
    EXPECT_EQ(ctx().globalPlayer->Source(), ctx().courseAudio.get());
    // Without an MP3, courseAudio is null, and the two checks above then expect the active source
    // and the player's source to be null as well.
    EXPECT_EQ(ctx().courseAudio != nullptr, GetParam().companion);
    // Binding a companion alone leaves the output device closed.
    EXPECT_FALSE(output().IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Audio, OpenWithCompanionTest,
    ::testing::Values(CompanionCase{"with_mp3", true, PlaybackState::Stopped},
                      CompanionCase{"without_mp3", false, PlaybackState::None}),
    [](const auto& info) { return std::string(info.param.name); });

// Another courseware opened while the companion of the first plays.
struct ReopenCase {
    const char* name;
    std::uint8_t secondType;
    std::vector<std::string> log;
    PlaybackState playback;
};

class OpenWhilePlayingTest : public OpenCoursewareTest, public ::testing::WithParamInterface<ReopenCase> {};

TEST_P(OpenWhilePlayingTest, StopsThenBindsTheNewCompanionAndDropsWhatTheOldOnePosted) {
    const ReopenCase& c = GetParam();
    const qelgen::Bytes mp3 = fixtures::ReadAudioFixture("tones-44k-stereo-128k.mp3");
    PutBytes("My Documents/Verbanta/one.mp3", mp3);
    PutBytes("My Documents/Verbanta/two.mp3", mp3);
    ASSERT_EQ(Open(InFolder("one.qel", Course(kListeningCourse, 1))), OpenCoursewareStatus::Opened);
    ASSERT_EQ(PlayAudioRange(ctx(), 0, kNoEndLimit, 1), 1);
    // Three buffers finish on the output, and their notices are posted but not pumped until after
    // the second open.
    ASSERT_EQ(output().Complete(3), 3u);  // posted, not yet delivered
    seen.log.clear();

    ASSERT_EQ(Open(InFolder("two.qel", Course(c.secondType, 2))), OpenCoursewareStatus::Opened);
    // Delivers the notices left over from the first companion. The expected logs hold a single
    // audio event, between closing the old courseware and the next step, so these must not reach
    // the screen.
    device.host.PumpPosted();

    EXPECT_EQ(seen.log, c.log);
    EXPECT_EQ(seen.opened.playback, c.playback);
    EXPECT_EQ(ctx().playbackState, c.playback);
    EXPECT_FALSE(output().IsOpen());
    EXPECT_EQ(ctx().globalPlayer->Source(), ctx().courseAudio.get());
    EXPECT_EQ(ctx().activeSource, ctx().courseAudio.get());
    // Mode 2's installer does not set usesCoursewareAudio, so two.mp3 is not bound there although
    // it exists.
    EXPECT_EQ(ctx().courseAudio != nullptr, c.playback == PlaybackState::Stopped);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, OpenWhilePlayingTest,
    ::testing::Values(
        ReopenCase{"same_mode", kListeningCourse,
                   {"coursewareChanged 0", "audioEvent 4", "coursewareChanged 1"},
                   PlaybackState::Stopped},
        ReopenCase{"mode_without_audio", kReadingCourse,
                   {"coursewareChanged 0", "audioEvent 4", "leave 1", "enter 2", "coursewareChanged 1"},
                   PlaybackState::None}),
    [](const auto& info) { return std::string(info.param.name); });

// A range of a real companion MP3 played through the headless device: the
// screen hears each buffer's end as progress, the last one's as the end, and
// the device plays exactly the PCM of that range at the mode's speed.
TEST_F(OpenCoursewareTest, ARangeOfTheCompanionReachesTheScreenAndTheDevice) {
    const qelgen::Bytes mp3 = fixtures::ReadAudioFixture("tones-44k-stereo-128k.mp3");
    PutBytes("My Documents/Verbanta/talk.mp3", mp3);
    // The audio screens install this speed, so the expected output rate below is scaled from it.
    seen.speedPercent = -20;
    ASSERT_EQ(Open(InFolder("talk.qel", Course(kListeningCourse, 1))), OpenCoursewareStatus::Opened);
    const std::unique_ptr<Mp3Source> alone = testing::OpenMp3Bytes(mp3);
    ASSERT_NE(alone, nullptr);
    // Decodes the same 700 to 1300 ms range of the MP3 outside the program, to give the blocks and
    // samples the device must match.
    alone->SetEndLimit(1300);
    alone->Seek(700);
    const testing::Decoding range = testing::ReadAll(*alone);
    ASSERT_GT(range.blocks.size(), kGlobalPlayerBuffers);  // buffers are refilled on the way
    // The first event is Resumed at 0, then one Progress per decoded block at that block's end
    // time. The final block's event becomes End instead of Progress.
    std::vector<HeardEvent> expected = {{AudioEvent::Resumed, 0}};
    for (const testing::Block& block : range.blocks) expected.push_back({AudioEvent::Progress, block.endMs});
    expected.back().event = AudioEvent::End;

    EXPECT_EQ(PlayAudioRange(ctx(), 700, 1300, 1), 1);
    while (output().Complete(1) == 1) device.host.PumpPosted();

    EXPECT_EQ(seen.heard, expected);
    EXPECT_EQ(ctx().playbackState, PlaybackState::Stopped);
    // The range position is the end of the next-to-last block, the last position reported as
    // progress.
    EXPECT_EQ(ctx().playbackRange.position, range.blocks[range.blocks.size() - 2].endMs);
    ASSERT_EQ(output().Formats().size(), 1u);
    EXPECT_EQ(output().Formats()[0].sampleRate, 35280u);  // 44100 Hz 20 % slower
    EXPECT_EQ(output().Formats()[0].channels, 2);
    const std::vector<std::uint8_t> played = output().Played();
    // The output holds 2 bytes per 16-bit sample, with channels already interleaved in the sample
    // list.
    ASSERT_EQ(played.size(), range.samples.size() * 2);
    for (std::size_t i = 0; i < range.samples.size(); ++i)
        ASSERT_EQ(static_cast<std::int16_t>(ReadLe16(played, 2 * i)), range.samples[i]) << "sample " << i;
}

TEST_F(OpenCoursewareTest, TheOldCoursewareClosesBeforeTheNewOneOpens) {
    const std::u16string first = InFolder("one.qel", Course(kListeningCourse, 1));
    const std::u16string second = InFolder("two.qel", Course(kListeningCourse, 2));
    const std::u16string reading = InFolder("three.qel", Course(kReadingCourse, 3));
    ASSERT_EQ(Open(first), OpenCoursewareStatus::Opened);
    seen.log.clear();

    // Same type: no mode switch.
    ASSERT_EQ(Open(second), OpenCoursewareStatus::Opened);
    EXPECT_EQ(seen.log, (std::vector<std::string>{"coursewareChanged 0", "coursewareChanged 1"}));
    // The first courseware's file is free again once the second one is open.
    EXPECT_TRUE(Released(first));
    seen.log.clear();

    // Another type: the old screen closes its courseware, then leaves.
    ASSERT_EQ(Open(reading), OpenCoursewareStatus::Opened);
    EXPECT_EQ(seen.log, (std::vector<std::string>{"coursewareChanged 0", "leave 1", "enter 2",
                                                  "coursewareChanged 1"}));
    EXPECT_TRUE(Released(second));
    // The reading mode binds no audio, so playback stays None.
    EXPECT_EQ(seen.opened.playback, PlaybackState::None);
    EXPECT_EQ(ctx().currentCourse.Path(), reading);
    EXPECT_EQ(ctx().coursewareId, 3u);
}

TEST_F(OpenCoursewareTest, AScreenThatRefusesToEnterFailsTheOpenAndClosesWhatItOpened) {
    const std::u16string first = InFolder("one.qel", Course(kListeningCourse, 1));
    const std::u16string reading = InFolder("three.qel", Course(kReadingCourse, 3));
    ASSERT_EQ(Open(first), OpenCoursewareStatus::Opened);
    // Only the new mode refuses; leaving the listening mode still succeeds.
    seen.refuse[kReadingScreen] = true;

    EXPECT_EQ(Open(reading), OpenCoursewareStatus::Failed);

    // After a refused enter the open ends on the home screen, not back in the listening mode, and
    // the old courseware stays closed.
    EXPECT_EQ(ctx().screenMode, kHomeScreen);
    EXPECT_FALSE(IsCourseFileOpen(ctx().courseFile.get()));
    EXPECT_TRUE(ctx().currentCourse.IsEmpty());
    EXPECT_EQ(ctx().coursewareId, 0u);
    EXPECT_TRUE(Released(first));
    // Neither file is held any more: the refusal releases the new one as well.
    EXPECT_TRUE(Released(reading));
}

TEST_F(OpenCoursewareTest, ALoadFailureReturnsToThePreviousModeWithNothingOpen) {
    const std::u16string first = InFolder("one.qel", Course(kListeningCourse, 1));
    CoursewarePlan large = Course(kReadingCourse, 3);
    large.workSize = 300000;  // more than the work object has: it must grow
    const std::u16string reading = InFolder("three.qel", large);
    ASSERT_EQ(Open(first), OpenCoursewareStatus::Opened);
    seen.log.clear();
    // Makes the next allocation the host performs fail, so the large work size cannot be met.
    device.host.failAllocationNumber = device.host.allocations + 1;

    EXPECT_EQ(Open(reading), OpenCoursewareStatus::Failed);

    // The reading screen is entered before the load fails. It is then left and the listening
    // screen entered again, without a second open notice.
    EXPECT_EQ(seen.log,
              (std::vector<std::string>{"coursewareChanged 0", "leave 1", "enter 2", "leave 2",
                                        "enter 1"}));
    EXPECT_EQ(ctx().screenMode, kListeningScreen);
    EXPECT_FALSE(IsCourseFileOpen(ctx().courseFile.get()));
    // The work object keeps its 65536-byte allocation after the failed growth.
    EXPECT_EQ(ctx().courseFile->allocationSize, 65536u);
    EXPECT_TRUE(Released(reading));
}

TEST_F(OpenCoursewareTest, ATypeOtherThanTheDemandedOneChangesNothingButTheTypeByte) {
    const std::u16string reading = InFolder("three.qel", Course(kReadingCourse, 3));
    const std::u16string listening = InFolder("one.qel", Course(kListeningCourse, 1));
    ASSERT_EQ(Open(reading), OpenCoursewareStatus::Opened);
    seen.log.clear();
    CourseRef ref;
    ASSERT_TRUE(MakeCourseRef(listening, kCourseRefSlot, ref));

    // Demanding the reading screen for a listening file is refused before anything is closed or
    // switched.
    EXPECT_EQ(OpenCourseware(ctx(), ref, kReadingScreen), OpenCoursewareStatus::Invalid);

    // The type byte is still read from the file and written into the reference.
    EXPECT_EQ(ref.courseType, kListeningCourse);
    EXPECT_TRUE(seen.log.empty());
    EXPECT_EQ(ctx().screenMode, kReadingScreen);
    EXPECT_EQ(ctx().currentCourse.Path(), reading);
    EXPECT_TRUE(IsCourseFileOpen(ctx().courseFile.get()));
    EXPECT_TRUE(Released(listening));
}

// What a reference to each kind of file comes to, opened from the home screen.
struct FileCase {
    const char* name;
    qelgen::Bytes (*file)();
    std::uint8_t kind;
    // When true, the test holds the file read-write before the open.
    bool lockedByAnotherWriter;
    OpenCoursewareStatus expected;
    // The value ref.courseType must hold after the open, whatever the result.
    std::uint8_t typeByte;
    PlaybackState playback = PlaybackState::None;  // once opened
};

qelgen::Bytes Plain() { return qelgen::BuildCourseware(Course(kExamCourse, 60)).bytes; }
qelgen::Bytes Embedded() {
    CoursewarePlan plan = Course(kExamCourse, 60);
    plan.layout = qelgen::Layout::Embedded;
    plan.prefix = qelgen::SilentMp3(20);
    return qelgen::BuildCourseware(plan).bytes;
}
qelgen::Bytes Dictionary() { return qelgen::BuildCourseware(Course(kDictionaryCourse, 30)).bytes; }
qelgen::Bytes VoiceLibrary() { return qelgen::BuildCourseware(Course(kVoiceLibrary, 70)).bytes; }
qelgen::Bytes Damaged() {
    qelgen::Image image = qelgen::BuildCourseware(Course(kExamCourse, 60));
    // A huge work size makes the image invalid, while its type byte still reads as an exam course.
    qelgen::SetU32(image, "work_size", 0x7FFFFFFF);
    return image.bytes;
}
qelgen::Bytes Nothing() { return {}; }

class OpenFileKindTest : public OpenCoursewareTest,
                         public ::testing::WithParamInterface<FileCase> {};

TEST_P(OpenFileKindTest, OpensOnlyAValidCoursewareOfAScreenInItsLayout) {
    const FileCase& c = GetParam();
    // Used only for the missing case; no file is written there.
    std::u16string path = u"\\My Documents\\Verbanta\\gone.qel";
    if (c.file != Nothing) path = PutBytes("My Documents/Verbanta/file.qel", c.file());
    FileHandle otherWriter;
    // Holding the file turns the open into Failed, before the file's type is even read (0 is
    // expected).
    if (c.lockedByAnotherWriter) otherWriter = device.files.Open(path, OpenMode::ReadWriteExisting);
    CourseRef ref;
    ASSERT_TRUE(MakeCourseRef(path, kCourseRefSlot, ref));
    ref.kind = c.kind;
    // Preset, so that the check below shows what the open wrote rather than what MakeCourseRef
    // left.
    ref.courseType = 9;

    EXPECT_EQ(OpenCourseware(ctx(), ref, 0), c.expected);

    EXPECT_EQ(ref.courseType, c.typeByte);
    const bool opened = c.expected == OpenCoursewareStatus::Opened;
    // Every case that opens is an exam courseware, so success lands in the exam screen and any
    // failure stays home.
    EXPECT_EQ(ctx().screenMode, opened ? kExamScreen : kHomeScreen);
    EXPECT_EQ(IsCourseFileOpen(ctx().courseFile.get()), opened);
    if (opened) {
        EXPECT_EQ(ctx().coursewareId, 60u);
        EXPECT_EQ(seen.opened.playback, c.playback);
    } else {
        // A refused file never reaches the screens, so nothing is logged.
        EXPECT_TRUE(seen.log.empty());
    }
}

// Naming an embedded file as plain leaves 0xFF in the type byte, while the reverse leaves 0. A
// dictionary or voice library is read correctly but still refused.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenFileKindTest,
    ::testing::Values(
        FileCase{"plain", Plain, 1, false, OpenCoursewareStatus::Opened, kExamCourse},
        // The audio of an embedded courseware is the file that holds it.
        FileCase{"embedded", Embedded, 2, false, OpenCoursewareStatus::Opened, kExamCourse,
                 PlaybackState::Stopped},
        FileCase{"embedded_named_as_plain", Embedded, 1, false, OpenCoursewareStatus::Invalid, 0xFF},
        FileCase{"plain_named_as_embedded", Plain, 2, false, OpenCoursewareStatus::Invalid, 0},
        FileCase{"dictionary", Dictionary, 1, false, OpenCoursewareStatus::Invalid,
                 kDictionaryCourse},
        FileCase{"voice_library", VoiceLibrary, 1, false, OpenCoursewareStatus::Invalid,
                 kVoiceLibrary},
        FileCase{"damaged", Damaged, 1, false, OpenCoursewareStatus::Invalid, kExamCourse},
        FileCase{"missing", Nothing, 1, false, OpenCoursewareStatus::Missing, 0},
        FileCase{"held_by_another_writer", Plain, 1, true, OpenCoursewareStatus::Failed, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Paths from the command line or a second start, under a storage root.
struct PathCase {
    const char* name;
    const char* file;  // created under the courseware folder unless null
    qelgen::Bytes (*content)();
    bool refuse;
    // 1 when the courseware opened, 0 otherwise.
    int result;
    bool warned;
};

class OpenCoursewareFileTest : public OpenCoursewareTest,
                               public ::testing::WithParamInterface<PathCase> {};

TEST_P(OpenCoursewareFileTest, OpensInPlaceOrWarnsWithTheFileName) {
    const PathCase& c = GetParam();
    const std::u16string path =
        c.content ? PutBytes(fs::path("My Documents") / "Verbanta" / c.file, c.content())
                  : u"\\My Documents\\Verbanta\\" + std::u16string(c.file, c.file + std::strlen(c.file));
    seen.refuse[kExamScreen] = c.refuse;

    EXPECT_EQ(OpenCoursewareFile(ctx(), path, 0), c.result);

    const std::u16string name(c.file, c.file + std::strlen(c.file));
    // A warning holds the file name, a blank line and the fixed failure text; success shows no box
    // at all.
    EXPECT_EQ(BoxTexts(), c.warned ? std::vector<std::u16string>{name + u"\n\n操作失败！"}
                                   : std::vector<std::u16string>{});
    if (c.warned) {
        EXPECT_EQ(device.host.boxes[0].request.kind, MessageBoxKind::Warning);
    }
    EXPECT_EQ(ctx().screenMode, c.result == 1 ? kExamScreen : kHomeScreen);
}

// The upper-case name opens, so the extension check ignores case. A .qep holding courseware bytes,
// a text file and a refusing exam screen all fail with one warning.
INSTANTIATE_TEST_SUITE_P(
    Paths, OpenCoursewareFileTest,
    ::testing::Values(PathCase{"courseware", "exam.qel", Plain, false, 1, false},
                      PathCase{"courseware_upper_case", "EXAM.QEL", Plain, false, 1, false},
                      PathCase{"package", "pack.qep", Plain, false, 0, true},
                      PathCase{"neither", "notes.txt", Plain, false, 0, true},
                      PathCase{"missing", "gone.qel", nullptr, false, 0, true},
                      PathCase{"dictionary", "dict.qel", Dictionary, false, 0, true},
                      PathCase{"damaged", "bad.qel", Damaged, false, 0, true},
                      PathCase{"screen_refuses", "exam.qel", Plain, true, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A link in the courseware folder to a courseware elsewhere (outside the
// device root) is not opened: the program would write the learner's state
// through it into the file it leads to.
TEST_F(OpenCoursewareTest, ALinkToACoursewareElsewhereIsNeitherOpenedNorWritten) {
    testing::TempFolder outside;
    const qelgen::Bytes bytes = Plain();
    WriteHostFile(outside.Path() / "exam.qel", bytes);
    // The link sits inside the courseware folder but leads outside the temporary device root.
    fs::create_symlink(outside.Path() / "exam.qel", device.DataFolder() / "Verbanta" / "linked.qel");

    EXPECT_EQ(OpenCoursewareFile(ctx(), u"\\My Documents\\Verbanta\\linked.qel", 0), 0);

    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"linked.qel\n\n操作失败！"});
    EXPECT_EQ(ctx().screenMode, kHomeScreen);
    EXPECT_FALSE(IsCourseFileOpen(ctx().courseFile.get()));
    // The target outside keeps its exact bytes, so nothing was written through the link.
    EXPECT_EQ(ReadHostFile(outside.Path() / "exam.qel"), bytes);
}

TEST_F(OpenCoursewareTest, AFailureNamesTheFileCutToFitTheMessage) {
    const std::u16string name = std::u16string(100, u'n') + u".qel";
    EXPECT_EQ(OpenCoursewareFile(ctx(), u"\\Host\\x\\" + name, 0), 0);
    ASSERT_EQ(BoxTexts().size(), 1u);
    // The 104-character name is cut to 92. Adding 2 newlines and the 5 characters of the failure
    // text gives 99, the size checked below.
    EXPECT_EQ(BoxTexts()[0], name.substr(0, 92) + u"\n\n操作失败！");
    EXPECT_EQ(BoxTexts()[0].size(), 99u);
}

UiEvent ForwardedPathEvent(std::u16string_view path) {
    UiEvent event;
    event.kind = UiEventKind::ForwardedPath;
    // The path travels encoded in the payload, as a second start would send it.
    event.payload = EncodeForwardedPath(path);
    return event;
}

TEST_F(OpenCoursewareTest, ASecondStartOpensTheForwardedCourseware) {
    const std::u16string path = InFolder("talk.qel", Course(kSentenceCourse, 5));
    // Delivering the event opens the courseware at once and asks for a repaint.
    EXPECT_EQ(device.host.Deliver(ForwardedPathEvent(path)), kRepaint);
    EXPECT_EQ(ctx().screenMode, kSentenceScreen);
    EXPECT_EQ(ctx().currentCourse.Path(), path);
}

// A courseware from outside every storage root, with companions beside it.
class MoveCoursewareTest : public OpenCoursewareTest {
protected:
    std::u16string Outside(const char* name, std::uint32_t id, std::initializer_list<const char*> companions) {
        const std::u16string path = Put(fs::path("outside") / name, Course(kListeningCourse, id));
        for (const char* companion : companions)
            PutBytes(fs::path("outside") / companion, qelgen::Bytes{'c', static_cast<std::uint8_t>(id)});
        return path;
    }
    bool Exists(const fs::path& relative) const { return fs::exists(device.temp.Path() / relative); }
    fs::path Folder() const { return fs::path("My Documents") / "Verbanta"; }
    // Writes 7 into the index's first two bytes (little-endian), so a test can tell whether a move
    // reset the count to 0.
    void MarkIndexValid() {
        const std::uint8_t count[2] = {7, 0};
        ASSERT_TRUE(WriteAt(ctx().courseIndexFile.get(), 0, count, 2));
    }
    // Reads the low byte of that count straight from the host file.
    std::uint8_t IndexCount() const { return ReadHostFile(device.DataFolder() / "qelkj.dat").at(0); }
};

TEST_F(MoveCoursewareTest, YesMovesItWithItsAmrCompanionAndOpensItInTheFolder) {
    const std::u16string source = Outside("talk.qel", 11, {"talk.amr"});
    MarkIndexValid();
    // The move question is answered yes.
    device.host.questionAnswers = {true};

    EXPECT_EQ(OpenCoursewareFile(ctx(), source, 0), 1);

    ASSERT_EQ(device.host.boxes.size(), 1u);
    EXPECT_EQ(device.host.boxes[0].request.text, u"为方便查找课件.\n是否将此课件保存到指定目录?");
    EXPECT_EQ(device.host.boxes[0].request.kind, MessageBoxKind::Question);
    EXPECT_FALSE(Exists("outside/talk.qel"));
    EXPECT_FALSE(Exists("outside/talk.amr"));
    EXPECT_TRUE(Exists(Folder() / "talk.qel"));
    EXPECT_EQ(ReadHostFile(device.temp.Path() / Folder() / "talk.amr"), (qelgen::Bytes{'c', 11}));
    EXPECT_EQ(ctx().currentCourse.Path(), u"\\My Documents\\Verbanta\\talk.qel");
    // Moving into the folder reset the index count.
    EXPECT_EQ(IndexCount(), 0);
}

// A second path handed over while the first one's question waits is opened
// once the question is answered, not dropped as busy.
TEST_F(MoveCoursewareTest, APathHandedOverDuringTheQuestionIsOpenedAfterIt) {
    const std::u16string source = Outside("talk.qel", 11, {});
    const std::u16string later = Put(Folder() / "later.qel", Course(kListeningCourse, 12));
    MarkIndexValid();
    device.host.questionAnswers = {false};
    device.host.onBoxShown = [&](const MessageBoxRequest&) {
        // Only the first box hands over the second path; any later box, such as a warning, returns
        // at once.
        if (device.host.boxes.size() > 1) return;
        // While the question waits, the second path is taken as handled and nothing is open yet.
        EXPECT_EQ(device.host.Deliver(ForwardedPathEvent(later)), kHandled);
        EXPECT_EQ(ctx().currentCourse.length, 0);
    };

    EXPECT_EQ(device.host.Deliver(ForwardedPathEvent(source)), kRepaint);

    ASSERT_GE(device.host.boxes.size(), 1u);
    EXPECT_EQ(device.host.boxes[0].request.kind, MessageBoxKind::Question);
    // Once the question is answered no, the queued path is opened and ends up current, and the
    // queue is drained.
    EXPECT_EQ(ctx().currentCourse.Path(), later);
    EXPECT_TRUE(ctx().shell.waitingForwardedPaths.empty());
}

TEST_F(MoveCoursewareTest, TheMp3CompanionGoesAndTheAmrStays) {
    const std::u16string source = Outside("talk.qel", 11, {"talk.amr"});
    PutBytes("outside/talk.mp3", qelgen::SilentMp3(10));
    // A third argument of 1 moves without asking, as the empty box list below shows.
    EXPECT_EQ(OpenCoursewareFile(ctx(), source, 1), 1);
    EXPECT_TRUE(device.host.boxes.empty());  // quiet: nothing asked
    EXPECT_TRUE(Exists(Folder() / "talk.mp3"));
    EXPECT_FALSE(Exists(Folder() / "talk.amr"));
    // With an MP3 beside it, the AMR is left outside; with only an AMR, as in the earlier test,
    // the AMR moves.
    EXPECT_TRUE(Exists("outside/talk.amr"));
    EXPECT_EQ(seen.opened.playback, PlaybackState::Stopped);
}

TEST_F(MoveCoursewareTest, NoOpensItWhereItIs) {
    const std::u16string source = Outside("talk.qel", 11, {"talk.mp3"});
    MarkIndexValid();
    device.host.questionAnswers = {false};
    EXPECT_EQ(OpenCoursewareFile(ctx(), source, 0), 1);
    EXPECT_TRUE(Exists("outside/talk.qel"));
    EXPECT_FALSE(Exists(Folder() / "talk.qel"));
    EXPECT_EQ(ctx().currentCourse.Path(), source);
    // Declining the move leaves the index count untouched.
    EXPECT_EQ(IndexCount(), 7);
}

TEST_F(MoveCoursewareTest, ANameTakenByAnotherCoursewareIsNeverReplacedNorOpenedInstead) {
    const std::u16string source = Outside("talk.qel", 11, {"talk.mp3"});
    const qelgen::Bytes other = qelgen::BuildCourseware(Course(kListeningCourse, 12)).bytes;
    // Differs from talk.qel only in case, and the move treats that name as taken.
    PutBytes(Folder() / "Talk.qel", other);

    // Returns 0 although a courseware opens, because the move itself failed.
    EXPECT_EQ(OpenCoursewareFile(ctx(), source, 1), 0);

    // The other courseware keeps its bytes, and its companion name stays free.
    EXPECT_EQ(ReadHostFile(device.temp.Path() / Folder() / "Talk.qel"), other);
    EXPECT_FALSE(Exists(Folder() / "talk.mp3"));
    EXPECT_TRUE(Exists("outside/talk.qel"));
    EXPECT_TRUE(Exists("outside/talk.mp3"));
    // Opened where it is, and the failed move reported.
    EXPECT_EQ(ctx().currentCourse.Path(), source);
    EXPECT_EQ(ctx().coursewareId, 11u);
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"talk.qel\n\n操作失败！"});
}

// A stray file with the companion's name in the folder keeps the courseware
// from moving: it opens where it is with its own audio, and the move is
// reported as failed.
TEST_F(MoveCoursewareTest, ACompanionNameTakenInTheFolderMovesNothing) {
    const std::u16string source = Outside("talk.qel", 11, {});
    PutBytes("outside/talk.mp3", qelgen::SilentMp3(10));
    const qelgen::Bytes stray{'s', 't', 'r', 'a', 'y'};
    PutBytes(Folder() / "talk.mp3", stray);
    MarkIndexValid();

    EXPECT_EQ(OpenCoursewareFile(ctx(), source, 1), 0);

    EXPECT_TRUE(Exists("outside/talk.qel"));
    EXPECT_TRUE(Exists("outside/talk.mp3"));
    EXPECT_FALSE(Exists(Folder() / "talk.qel"));
    EXPECT_EQ(ReadHostFile(device.temp.Path() / Folder() / "talk.mp3"), stray);
    // The courseware opens from outside and binds its own MP3 there (Stopped below).
    EXPECT_EQ(ctx().currentCourse.Path(), source);
    EXPECT_EQ(seen.opened.playback, PlaybackState::Stopped);
    // The failed move leaves the index count at 7.
    EXPECT_EQ(IndexCount(), 7);
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"talk.qel\n\n操作失败！"});
}

// Moves that fail from a chosen one on, as on a disk that fills up.
class MovesFailing final : public posix::PosixFileSystem {
public:
    MovesFailing(const posix::DevicePathMap& map, std::vector<int> failing)
        : PosixFileSystem(map), failing_(std::move(failing)) {}
    // Counts every call from 1 and fails those whose number is listed; the other calls move
    // normally.
    bool MoveFile(std::u16string_view from, std::u16string_view to) override {
        ++moves_;
        if (std::find(failing_.begin(), failing_.end(), moves_) != failing_.end()) return false;
        return PosixFileSystem::MoveFile(from, to);
    }

private:
    std::vector<int> failing_;
    int moves_ = 0;
};

// A companion that cannot follow brings the courseware back; only when the
// way back fails too does the courseware stay in the folder.
TEST(MoveCoursewareToFolder, ACompanionThatCannotFollowBringsTheCoursewareBack) {
    struct Case {
        // 1 is the courseware, 2 its companion and 3 the move back.
        std::vector<int> failing;  // the moves that fail: 1 the courseware, 2 its companion, 3 back
        bool inFolder;
    };
    // With only 2 failing, the courseware is brought back outside. When 3 fails too, it stays in
    // the folder and a reference is returned.
    for (const Case& c : {Case{{2}, false}, Case{{2, 3}, true}}) {
        TestDevice device;
        fs::create_directories(device.DataFolder() / "Verbanta");
        fs::create_directories(device.temp.Path() / "outside");
        const qelgen::Bytes course = qelgen::BuildCourseware(Course(kListeningCourse, 11)).bytes;
        WriteHostFile(device.temp.Path() / "outside" / "talk.qel", course);
        WriteHostFile(device.temp.Path() / "outside" / "talk.mp3", {'c'});
        MovesFailing files(device.files.Map(), c.failing);
        // The host uses the failing file system, while device.files still supplies the path map.
        headless::HeadlessHost host(files);
        device.ctx.host = &host;

        const std::u16string source = device.files.Map().ToDevice(device.temp.Path() / "outside" / "talk.qel");
        const std::optional<CourseRef> moved = MoveCoursewareToFolder(device.ctx, source);

        const fs::path folder = device.DataFolder() / "Verbanta";
        EXPECT_EQ(moved.has_value(), c.inFolder);
        EXPECT_EQ(fs::exists(folder / "talk.qel"), c.inFolder);
        EXPECT_EQ(fs::exists(device.temp.Path() / "outside" / "talk.qel"), !c.inFolder);
        // In both cases the companion never reaches the folder and keeps its bytes outside.
        EXPECT_FALSE(fs::exists(folder / "talk.mp3"));
        EXPECT_EQ(ReadHostFile(device.temp.Path() / "outside" / "talk.mp3"), (qelgen::Bytes{'c'}));
    }
}

TEST_F(MoveCoursewareTest, TheSameCoursewareAlreadyInTheFolderIsOpenedThere) {
    const std::u16string source = Outside("talk.qel", 11, {"talk.mp3"});
    // Byte-identical to the outside courseware, so it is opened in place instead of moving the
    // outside copy.
    PutBytes(Folder() / "talk.qel", qelgen::BuildCourseware(Course(kListeningCourse, 11)).bytes);

    EXPECT_EQ(OpenCoursewareFile(ctx(), source, 1), 1);

    EXPECT_TRUE(Exists("outside/talk.qel"));
    EXPECT_TRUE(Exists(Folder() / "talk.mp3"));  // the missing companion joins it
    EXPECT_EQ(ctx().currentCourse.Path(), u"\\My Documents\\Verbanta\\talk.qel");
    // Nothing is asked and nothing is reported.
    EXPECT_TRUE(device.host.boxes.empty());
}

TEST_F(MoveCoursewareTest, AnOutsidePathTooLongToOpenIsMovedUnderItsShortName) {
    const std::string deep(90, 'd');
    const std::u16string source =
        Put(fs::path("outside") / deep / "talk.qel", Course(kListeningCourse, 11));
    // The outside path is too long for a reference, so it can only be opened after the move.
    ASSERT_GT(source.size(), MaxCourseRefPath(kCourseRefSlot));
    EXPECT_EQ(OpenCoursewareFile(ctx(), source, 1), 1);
    // The folder path is the courseware's name alone, without the deep directory.
    EXPECT_EQ(ctx().currentCourse.Path(), u"\\My Documents\\Verbanta\\talk.qel");
}

// A package from outside every storage root, as the file manager or a second
// start hands it over.
class OpenPackageTest : public MoveCoursewareTest {
protected:
    std::u16string Package(std::vector<qelgen::PackageEntryPlan> entries) {
        qelgen::PackagePlan plan;
        plan.entries = std::move(entries);
        // Kept so the tests can check that the package file outside is left byte for byte.
        packageBytes = qelgen::BuildPackage(plan).bytes;
        return PutBytes("outside/pack.qep", packageBytes);
    }
    void ExpectPackageKept() const {
        EXPECT_EQ(ReadHostFile(device.temp.Path() / "outside" / "pack.qep"), packageBytes);
    }
    qelgen::Bytes packageBytes;
};

TEST_F(OpenPackageTest, IsUnpackedIntoTheFolderAndItsMainCoursewareOpened) {
    const std::u16string path =
        Package({{"talk.mp3", qelgen::SilentMp3(10), {}, {}},
                 {"talk.qel", qelgen::BuildCourseware(Course(kListeningCourse, 41)).bytes, {}, {}},
                 {"read.qel", qelgen::BuildCourseware(Course(kReadingCourse, 42)).bytes, {}, {}}});
    MarkIndexValid();

    // A package is unpacked without a question, unlike a single courseware.
    EXPECT_EQ(OpenCoursewareFile(ctx(), path, 0), 1);

    EXPECT_TRUE(device.host.boxes.empty());
    for (const char* name : {"talk.mp3", "talk.qel", "read.qel"}) EXPECT_TRUE(Exists(Folder() / name)) << name;
    // Of the two coursewares, talk.qel is the one opened, in the listening mode with its MP3
    // bound.
    EXPECT_EQ(ctx().currentCourse.Path(), u"\\My Documents\\Verbanta\\talk.qel");
    EXPECT_EQ(ctx().screenMode, kListeningScreen);
    EXPECT_EQ(seen.opened.playback, PlaybackState::Stopped);
    // Unpacking reset the index count.
    EXPECT_EQ(IndexCount(), 0);
    ExpectPackageKept();
}

TEST_F(OpenPackageTest, WithoutCoursewareItIsUnpackedAndNothingOpens) {
    // Unpacking counts as success even though nothing opens.
    EXPECT_EQ(OpenCoursewareFile(ctx(), Package({{"notes.txt", {'n'}, {}, {}}}), 0), 1);
    EXPECT_TRUE(device.host.boxes.empty());
    EXPECT_TRUE(Exists(Folder() / "notes.txt"));
    EXPECT_EQ(ctx().screenMode, kHomeScreen);
}

TEST_F(OpenPackageTest, AMainCoursewareThatFailsToOpenIsReportedAsAFailure) {
    const std::u16string path = Package({{"broken.qel", {'n', 'o', 't'}, {}, {}}});
    EXPECT_EQ(OpenCoursewareFile(ctx(), path, 0), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"pack.qep\n\n操作失败！"});
    // The broken entry stays unpacked in the folder after the failure.
    EXPECT_TRUE(Exists(Folder() / "broken.qel"));
    EXPECT_EQ(ctx().screenMode, kHomeScreen);
    ExpectPackageKept();
}

TEST_F(OpenPackageTest, AHostilePackageIsReportedAndWritesNothing) {
    const std::u16string path =
        Package({{"talk.qel", qelgen::BuildCourseware(Course(kListeningCourse, 41)).bytes, {}, {}},
                 {"../../evil.qel", {'x'}, {}, {}}});
    EXPECT_EQ(OpenCoursewareFile(ctx(), path, 0), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"pack.qep\n\n操作失败！"});
    // The folder stays empty, so even the valid first entry was not written.
    EXPECT_TRUE(fs::is_empty(device.temp.Path() / Folder()));
    EXPECT_FALSE(Exists("evil.qel"));
    ExpectPackageKept();
}

}  // namespace
}  // namespace vane
