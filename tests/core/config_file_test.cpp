/*
 * Tests the configuration file's per-mode settings blocks, last-courseware slots and dictionary
 * selection block by writing a raw host file, opening it with OpenConfigFile and checking the
 * bytes on disk after each call. The last argument of the ReadWrite functions picks the direction:
 * 0 writes from the context or CourseRef into the file, and 1 reads back into it. The fixture
 * fills the file with the sentinel 0xEE, so any byte a write touches stands out. Poke overwrites a
 * range on disk between calls to plant damaged records. A final test checks that ResetAppContext
 * restores every handler slot and field it covers.
 */
#include "core/config_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/app_context.h"
#include "tests/core/test_device.h"

namespace vane {
namespace {

using testing::ReadHostFile;
using testing::TestDevice;
using testing::WriteHostFile;

// A device whose qel.cfg is a valid file filled with a sentinel, opened.
class ConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every byte except the marker at offset 0 starts as 0xEE, so a later write shows up as a
        // byte that is no longer 0xEE.
        std::vector<std::uint8_t> bytes(config::kSize, 0xEE);
        bytes[0] = config::kMarker;
        WriteHostFile(device.ConfigPath(), bytes);
        ASSERT_TRUE(OpenConfigFile(device.ctx, u"\\My Documents\\"));
    }
    // Reads the whole file from the host on each call, so checks see what actually reached disk.
    std::vector<std::uint8_t> Bytes() { return ReadHostFile(device.ConfigPath()); }
    // Read-modify-write of the whole file; offset plus bytes.size() must stay within the file, or
    // the copy runs past the end of the buffer.
    void Poke(std::uint64_t offset, const std::vector<std::uint8_t>& bytes) {
        std::vector<std::uint8_t> all = Bytes();
        std::copy(bytes.begin(), bytes.end(), all.begin() + static_cast<long>(offset));
        WriteHostFile(device.ConfigPath(), all);
    }

    TestDevice device;
    // Declared after device so that it binds to an already constructed member.
    AppContext& ctx = device.ctx;
};

// Mode m writes 1 at byte 0 and m at byte 11 of its block, and the modes run in ascending order,
// so the byte just before mode m's offset is mode m-1's byte 11. For example, mode 3 finds 2
// there, which shows that the blocks sit back to back and that a write stays inside its own 12
// bytes.
TEST_F(ConfigFileTest, ModeSettingsLiveAtTheirModesOffset) {
    for (int mode = 1; mode < config::kModeCount; ++mode) {
        ctx.screenMode = static_cast<std::uint8_t>(mode);
        ctx.modeSettings.fill(0);
        ctx.modeSettings[0] = 1;
        ctx.modeSettings[11] = static_cast<std::uint8_t>(mode);
        EXPECT_EQ(ReadWriteModeSettings(ctx, 0), 12u);
        const std::vector<std::uint8_t> bytes = Bytes();
        const auto at = config::ModeSettingsOffset(mode);
        EXPECT_EQ(bytes[at], 1);
        EXPECT_EQ(bytes[at + 11], mode);
        // Mode 1 has no earlier block written in this loop, so its preceding byte is still the
        // sentinel.
        EXPECT_EQ(bytes[at - 1], mode == 1 ? 0xEE : mode - 1);  // the neighbour is untouched
    }
}

// The home screen has no settings block: both directions return 0, the context keeps its 7s and
// the file is not written.
TEST_F(ConfigFileTest, HomeScreenHasNoModeSettings) {
    ctx.screenMode = kHomeScreen;
    ctx.modeSettings.fill(7);
    EXPECT_EQ(ReadWriteModeSettings(ctx, 0), 0u);
    EXPECT_EQ(ReadWriteModeSettings(ctx, 1), 0u);
    EXPECT_EQ(ctx.modeSettings[0], 7);
    const std::vector<std::uint8_t> bytes = Bytes();
    EXPECT_EQ(bytes[config::ModeSettingsOffset(0)], 0xEE);
}

// keepsInitialised: after the read, byte 0 holds the stored value; otherwise the read rejects the
// block and sets byte 0 to 0, which means "not initialised".
struct SettingsCase {
    const char* name;
    int mode;
    ModeSettingsBytes bytes;
    bool keepsInitialised;
};

TEST_F(ConfigFileTest, SettingsOutOfRangeReadAsNotInitialised) {
    // Each case breaks one byte of a mode's block. For mode 1, listening_ok passes with byte 1 at
    // 1, byte 2 at 9, byte 3 at 4 and byte 4 at 19, while 2, 10, 7 and 20 in those bytes are
    // rejected. Mode 4's drill block keeps a byte 0 of 9, so that mode checks no ranges here.
    const SettingsCase cases[] = {
        {"listening_ok", 1, {1, 1, 9, 4, 19, 5, 0, 0, 0, 0, 0, 0}, true},
        {"speed_7", 1, {1, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"repeats_10", 1, {1, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"pause_20", 1, {1, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0}, false},
        {"large_font_2", 1, {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"reading_ok", 2, {1, 0, 5, 10, 1, 0, 6, 0, 3, 1, 0x32, 1}, true},
        {"colour_9", 2, {1, 0, 0, 10, 0, 0, 9, 0, 0, 0, 0, 0}, false},
        {"spacing_6", 5, {1, 0, 6, 10, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"content_3", 5, {1, 0, 0, 10, 0, 0, 0, 0, 0, 0, 3, 0}, false},
        {"display_4", 2, {1, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 4}, false},
        {"drill_any", 4, {9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        Poke(config::ModeSettingsOffset(c.mode), std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end()));
        ctx.screenMode = static_cast<std::uint8_t>(c.mode);
        // A rejected block still returns the full 12 bytes read; only the content is discarded.
        EXPECT_EQ(ReadWriteModeSettings(ctx, 1), 12u);
        EXPECT_EQ(ctx.modeSettings[0], c.keepsInitialised ? c.bytes[0] : 0);
    }
}

// The file ends 5 bytes into mode 2's block, and every byte in it is 1 apart from the marker.
TEST(ConfigFileShort, ShortReadOfSettingsReadsAsNotInitialised) {
    TestDevice device;
    std::vector<std::uint8_t> bytes(config::ModeSettingsOffset(2) + 5, 1);
    bytes[0] = config::kMarker;
    WriteHostFile(device.ConfigPath(), bytes);
    ASSERT_TRUE(OpenConfigFile(device.ctx, u"\\My Documents\\"));
    device.ctx.screenMode = kReadingScreen;
    // The return value is the number of bytes actually read. A short read makes the block not
    // initialised, and byte 5, which lies past the data read, is 0 as well.
    EXPECT_EQ(ReadWriteModeSettings(device.ctx, 1), 5u);
    EXPECT_EQ(device.ctx.modeSettings[0], 0);
    EXPECT_EQ(device.ctx.modeSettings[5], 0);
}

// A slot starts with a 4-byte header: byte 0 is the kind and byte 1 the length in characters. The
// path follows from byte 4 as little-endian UTF-16. Writing kind 0 writes only that header and
// returns 4.
TEST_F(ConfigFileTest, EmptyCourseRefWriteTouchesOnlyItsFourBytes) {
    CourseRef ref;
    ASSERT_TRUE(MakeCourseRef(u"\\My Documents\\a.qel", kCourseRefSlot, ref));
    // A non-empty ref writes the whole slot, so the path is on disk before the empty write.
    ASSERT_EQ(ReadWriteLastCourseware(ctx, ref, 4, 0), kCourseRefSlot);
    ref.kind = 0;
    ASSERT_EQ(ReadWriteLastCourseware(ctx, ref, 4, 0), 4u);
    const std::vector<std::uint8_t> bytes = Bytes();
    const auto at = config::LastCoursewareOffset(4);
    EXPECT_EQ(bytes[at], 0);
    // The byte checked is the low byte of the first path character left by the earlier write.
    EXPECT_EQ(bytes[at + 4], '\\');  // the old path stays behind the empty header
    EXPECT_EQ(bytes[at + kCourseRefSlot], 0xEE);  // reserved tail untouched
    CourseRef back;
    ReadWriteLastCourseware(ctx, back, 4, 1);
    // Reading back honours kind 0, so the old path behind it does not make the ref non-empty.
    EXPECT_TRUE(back.IsEmpty());
}

// Every mode, including mode 0, has its own last-courseware slot. All slots are written before any
// is read, so a slot that overlapped its neighbour would return the wrong path. The non-ASCII
// characters check that both bytes of each UTF-16 unit survive.
TEST_F(ConfigFileTest, LastCoursewareRoundTripsPerMode) {
    for (int mode = 0; mode < config::kModeCount; ++mode) {
        CourseRef ref;
        const std::u16string path = u"\\Storage Card\\课件" + std::u16string(1, u'0' + mode) + u".qel";
        ASSERT_TRUE(MakeCourseRef(path, kCourseRefSlot, ref));
        ref.courseType = static_cast<std::uint8_t>(mode);
        ReadWriteLastCourseware(ctx, ref, mode, 0);
    }
    for (int mode = 0; mode < config::kModeCount; ++mode) {
        CourseRef back;
        EXPECT_EQ(ReadWriteLastCourseware(ctx, back, mode, 1), kCourseRefSlot);
        EXPECT_EQ(back.Path(), u"\\Storage Card\\课件" + std::u16string(1, u'0' + mode) + u".qel");
        EXPECT_EQ(back.courseType, mode);
    }
}

// Builds a raw slot image: kind, length, the bytes 2 and 0, then the path as little-endian UTF-16.
// The rest is filled with 0x41, so an unterminated path runs into non-zero bytes. When terminate
// is set, the NUL goes after length characters, not after path.size(), and 5 + 2 * length must be
// below kCourseRefSlot.
std::vector<std::uint8_t> RefBytes(std::uint8_t kind, std::uint8_t length, std::u16string_view path,
                                   bool terminate) {
    std::vector<std::uint8_t> bytes(kCourseRefSlot, 0x41);
    bytes[0] = kind;
    bytes[1] = length;
    bytes[2] = 2;
    bytes[3] = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        bytes[4 + 2 * i] = static_cast<std::uint8_t>(path[i]);
        bytes[5 + 2 * i] = static_cast<std::uint8_t>(path[i] >> 8);
    }
    if (terminate) {
        bytes[4 + 2 * length] = 0;
        bytes[5 + 2 * length] = 0;
    }
    return bytes;
}

// Of these cases, a read accepts kinds 1 and 2 with a length from 1 to 87 and a NUL exactly after
// the path. A length of 88, a missing terminator or a NUL inside the path reads as empty.
TEST_F(ConfigFileTest, DamagedCourseRefsReadAsEmpty) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool valid;
    };
    const Case cases[] = {
        {"ok", RefBytes(1, 5, u"\\a.qe", true), true},
        {"embedded", RefBytes(2, 5, u"\\a.qe", true), true},
        {"kind_7", RefBytes(7, 5, u"\\a.qe", true), false},
        {"length_200", RefBytes(1, 200, u"\\a.qe", false), false},
        {"length_88", RefBytes(1, 88, std::u16string(88, u'x'), true), false},
        {"length_87", RefBytes(1, 87, std::u16string(87, u'x'), true), true},
        {"no_nul", RefBytes(1, 5, u"\\a.qe", false), false},
        {"nul_inside", RefBytes(1, 5, std::u16string(u"\\a\0qe", 5), true), false},
        {"length_0", RefBytes(1, 0, u"", true), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Poke(config::LastCoursewareOffset(2), c.bytes);
        CourseRef ref;
        ReadWriteLastCourseware(ctx, ref, 2, 1);
        EXPECT_EQ(!ref.IsEmpty(), c.valid);
    }
}

// The block is kDictionaryRecords records of kDictionaryRecordSize bytes, each laid out like a
// course slot and zero-padded. Records left at zero have kind 0 and read as empty.
TEST_F(ConfigFileTest, SameDictionaryChoiceWritesNothing) {
    std::vector<std::uint8_t> records(config::kDictionaryRecords * config::kDictionaryRecordSize, 0);
    auto put = [&](int i, std::u16string_view path) {
        // RefBytes pads with 0x41, so the resize must cut the record down to its size and
        // zero-fill any shortfall.
        std::vector<std::uint8_t> bytes = RefBytes(1, static_cast<std::uint8_t>(path.size()), path, true);
        bytes.resize(config::kDictionaryRecordSize, 0);
        std::copy(bytes.begin(), bytes.end(), records.begin() + i * config::kDictionaryRecordSize);
    };
    put(0, u"\\d1.qel");
    put(3, u"\\voice.qel");
    Poke(config::kDictionarySelectionOffset, records);
    const std::vector<std::uint8_t> before = Bytes();

    // With no choices, the call returns a copy of the block read from the file.
    std::optional<DictionarySelection> block = AccessDictionarySelection(ctx);
    ASSERT_TRUE(block);
    CourseRef d1 = (*block)[0];
    d1.courseType = 3;  // type bytes do not make another file
    CourseRef voice = (*block)[3];
    // Non-zero values here show whether a write resets these fields. They stay unchanged when
    // nothing is written and drop to 0 once record 3 changes.
    ctx.dictionaryStatus = 2;
    ctx.voiceLibraryTried = 1;
    // Each pointer stands for one record in order, and nullptr means no choice. Records are
    // compared by path, so the unchanged paths leave the file byte-for-byte the same.
    EXPECT_TRUE(AccessDictionarySelection(ctx, *block, {&d1, nullptr, nullptr, &voice}));
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(ctx.dictionaryStatus, 2);
    EXPECT_EQ(ctx.voiceLibraryTried, 1);

    CourseRef otherVoice;
    // The maximum length given is the record size, so the path fits in a record.
    ASSERT_TRUE(MakeCourseRef(u"\\voice2.qel", config::kDictionaryRecordSize, otherVoice));
    EXPECT_TRUE(AccessDictionarySelection(ctx, *block, {&d1, nullptr, nullptr, &otherVoice}));
    EXPECT_EQ(ctx.dictionaryStatus, 0);
    EXPECT_EQ(ctx.voiceLibraryTried, 0);
    std::optional<DictionarySelection> again = AccessDictionarySelection(ctx);
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)[3].Path(), u"\\voice2.qel");
    EXPECT_EQ((*again)[0].Path(), u"\\d1.qel");

    // Dropping a dictionary empties its record.
    EXPECT_TRUE(AccessDictionarySelection(ctx, *again, {nullptr, nullptr, nullptr, &otherVoice}));
    EXPECT_TRUE((*AccessDictionarySelection(ctx))[0].IsEmpty());
}

// 94 characters fit the CourseRef path but not a dictionary record. The call still succeeds, and
// the record is written as empty.
TEST_F(ConfigFileTest, ChosenRowTooLongForARecordIsLeftOut) {
    std::optional<DictionarySelection> block = AccessDictionarySelection(ctx);
    ASSERT_TRUE(block);
    CourseRef longRow;
    longRow.kind = 1;
    longRow.length = 94;
    std::fill_n(longRow.path.begin(), 94, u'x');
    EXPECT_TRUE(AccessDictionarySelection(ctx, *block, {&longRow, nullptr, nullptr, nullptr}));
    EXPECT_TRUE((*AccessDictionarySelection(ctx))[0].IsEmpty());
}

// The file ends 100 bytes into the selection block, so no copy can be read and the call returns
// nullopt.
TEST(ConfigFileShort, ShortDictionarySelectionGivesNoCopy) {
    TestDevice device;
    std::vector<std::uint8_t> bytes(config::kDictionarySelectionOffset + 100, 0);
    bytes[0] = config::kMarker;
    WriteHostFile(device.ConfigPath(), bytes);
    ASSERT_TRUE(OpenConfigFile(device.ctx, u"\\My Documents\\"));
    EXPECT_FALSE(AccessDictionarySelection(device.ctx));
}

// Changes a handler, clears the paint slot and dirties fields, then checks that the reset keeps
// the host pointer, returns to the home screen, zeroes the screen area and points every handler
// slot at a default.
TEST(AppContextReset, EverySlotHoldsItsDefault) {
    TestDevice device;
    AppContext& ctx = device.ctx;
    ctx.handlers.key = [](AppContext&, int) { return 2; };
    ctx.handlers.paint = nullptr;
    ctx.screenMode = kExamScreen;
    ctx.screenArea.bytes[100] = std::byte{5};
    ResetAppContext(ctx);
    EXPECT_EQ(ctx.host, &device.host);
    EXPECT_EQ(ctx.screenMode, kHomeScreen);
    EXPECT_EQ(ctx.screenArea.bytes[100], std::byte{0});
    MenuItemStates states;
    EXPECT_EQ(ctx.handlers.enterLeave(ctx, 1), 0);
    // The key handler installed above returned 2, so 0 here shows that the slot was replaced.
    EXPECT_EQ(ctx.handlers.key(ctx, kKeyEnter), 0);
    EXPECT_EQ(ctx.handlers.tick(ctx, 100, 0), 0);
    EXPECT_EQ(ctx.handlers.audioEvent(ctx, AudioEvent::End, 0, PlaybackState::None), 0);
    EXPECT_EQ(ctx.handlers.command(ctx, cmd::kHelp), 0);
    EXPECT_EQ(ctx.handlers.menuItems(ctx, states), 0);
    EXPECT_EQ(ctx.handlers.pen(ctx, 1, 1, 1), 0);
    EXPECT_EQ(ctx.handlers.paint, &PaintHomeBackground);
    EXPECT_EQ(ctx.handlers.coursewareChanged, &HomeCoursewareChanged);
}

}  // namespace
}  // namespace vane
