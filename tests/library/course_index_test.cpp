/*
 * Tests reading and writing the course index against images built by qelgen's index writer. A
 * saved library must match the writer's bytes and read back the same, and parsing must skip
 * deleted records and recheck series. Each kind of damage must be refused with its own error and
 * lead to a rescan, and a failed save must leave the count at zero. Record and Member build record
 * plans and IndexBytes turns a plan into file bytes, while the tests put courseware on a
 * LibraryDevice and call LoadCourseLibrary, SaveCourseIndex or ParseCourseIndex.
 */
#include "library/course_index.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/little_endian.h"
#include "core/app_context.h"
#include "library/course_library.h"
#include "tests/library/library_device.h"
#include "tools/qelgen/course_index.h"

namespace vane {
namespace {

using qelgen::IndexRecordPlan;
using qelgen::IndexPlan;
using testing::LibraryDevice;
using testing::ReadHostFile;
using testing::TitlesOf;
using testing::WriteHostFile;

// Prefixed to every record path, so a.qel becomes a full path under this folder.
constexpr char16_t kIndexFolder[] = u"\\My Documents\\Verbanta\\";

// A live record plan with its type, title, path and course id; its series fields stay at the
// plan's defaults.
IndexRecordPlan Record(std::uint8_t type, std::u16string title, const char16_t* name,
                       std::uint32_t courseId) {
    IndexRecordPlan record;
    record.courseType = type;
    record.title = std::move(title);
    record.path = std::u16string(kIndexFolder) + name;
    record.courseId = courseId;
    return record;
}

// Takes the record by value and returns a copy with its series prefix, id and position set.
IndexRecordPlan Member(IndexRecordPlan record, std::uint8_t prefix, std::uint16_t id,
                       std::uint16_t index) {
    record.seriesPrefix = prefix;
    record.seriesId = id;
    record.seriesIndex = index;
    return record;
}

std::vector<std::uint8_t> IndexBytes(const IndexPlan& plan) { return qelgen::BuildCourseIndex(plan).bytes; }

class IndexTest : public ::testing::Test {
protected:
    AppContext& ctx() { return device.ctx(); }
    LibraryDevice device;
};

// A scanned library: "Talk" (type 1) swapped to the front, which puts
// Unit-2 before Unit-1; the tie on 'U' then swaps them back.
TEST_F(IndexTest, SavesWhatTheIndexWriterMakesAndReadsItBack) {
    device.PutAll({{"a.qel", 2, u"Unit-1", 11}, {"b.qel", 2, u"Unit-2", 12}, {"c.qel", 1, u"Talk", 13}});
    CourseLibraryPtr scanned = LoadCourseLibrary(ctx());
    ASSERT_NE(scanned, nullptr);
    // A successful save clears changed.
    ASSERT_TRUE(SaveCourseIndex(ctx(), *scanned));
    EXPECT_FALSE(scanned->changed);

    // The writer's image of the expected order: Talk first, then Unit-1 and Unit-2 as series 1
    // with prefix 4, at positions 0 and 1.
    const qelgen::Image expected = qelgen::BuildCourseIndex(
        {{Record(1, u"Talk", u"c.qel", 13), Member(Record(2, u"Unit-1", u"a.qel", 11), 4, 1, 0),
          Member(Record(2, u"Unit-2", u"b.qel", 12), 4, 1, 1)}, std::nullopt});
    EXPECT_EQ(ReadHostFile(device.IndexPath()), expected.bytes);

    const CourseLibraryPtr loaded = LoadCourseLibrary(ctx());
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->changed);
    ASSERT_EQ(loaded->count, 3);
    // The first record starts at offset 4.
    EXPECT_EQ(loaded->entries[0].indexOffset, 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        const CourseEntry& a = scanned->entries[i];
        const CourseEntry& b = loaded->entries[i];
        SCOPED_TRACE(i);
        // Each loaded offset must equal where the writer put that record's body, named
        // record0.body, record1.body and so on.
        EXPECT_EQ(b.indexOffset, expected.At("record" + std::to_string(i) + ".body"));
        EXPECT_EQ(b.indexOffset, a.indexOffset);
        EXPECT_EQ(b.type, a.type);
        EXPECT_EQ(b.Title(), a.Title());
        EXPECT_EQ(b.ref.Path(), a.ref.Path());
        // Every loaded reference has kind 1; the damage cases refuse kind 2.
        EXPECT_EQ(b.ref.kind, 1);
        EXPECT_EQ(b.courseId, a.courseId);
        EXPECT_EQ(b.seriesId, a.seriesId);
        EXPECT_EQ(b.seriesIndex, a.seriesIndex);
        EXPECT_EQ(b.seriesPrefixLength, a.seriesPrefixLength);
    }
}

// Deleted records are read over; a series left with one member is no
// series any more, and a series that lost its head numbers again from 0.
TEST_F(IndexTest, SkipsDeletedRecordsAndRechecksTheSeries) {
    // courseType 0 marks a record deleted; the first is taken out of series 1, the second is the
    // head of series 2.
    IndexRecordPlan gone = Member(Record(2, u"A-2", u"a2.qel", 2), 1, 1, 1);
    gone.courseType = 0;
    IndexRecordPlan goneHead = Member(Record(2, u"B-1", u"b1.qel", 3), 1, 2, 0);
    goneHead.courseType = 0;
    const std::vector<std::uint8_t> bytes = IndexBytes(
        {{Member(Record(2, u"A-1", u"a1.qel", 1), 1, 1, 0), gone, goneHead,
          Member(Record(2, u"B-2", u"b2.qel", 4), 1, 2, 1), Member(Record(2, u"B-3", u"b3.qel", 5), 1, 2, 2)},
         std::nullopt});
    CourseLibrary library;
    const CourseIndexVerdict verdict = ParseCourseIndex(bytes, library);
    EXPECT_EQ(verdict.error, CourseIndexError::None);
    // All five records are counted, two of them as deleted.
    EXPECT_EQ(verdict.records, 5);
    EXPECT_EQ(verdict.deleted, 2);
    EXPECT_EQ(TitlesOf(library), (std::vector<std::u16string>{u"A-1", u"B-2", u"B-3"}));
    const auto series = [&](std::size_t i) {
        const CourseEntry& e = library.entries[i];
        return std::vector<int>{e.seriesPrefixLength, e.seriesId, e.seriesIndex};
    };
    // A-1, left alone in series 1, loses its prefix, id and index; B-2 and B-3 keep series 2 but
    // are renumbered from 1 and 2 to 0 and 1.
    EXPECT_EQ(series(0), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(series(1), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(series(2), (std::vector<int>{1, 2, 1}));
}

// Damaged indexes: each is refused as a whole, never read past, and the
// library is rebuilt by a scan.
struct DamageCase {
    const char* name;
    // Edits the two-record plan before its bytes are built.
    std::function<void(IndexPlan&)> damage;
    CourseIndexError error;
    std::size_t cut = 0;  // bytes cut from the end of the file
};

// Two valid records; most damage cases edit the second one.
IndexPlan TwoRecords() {
    return {{Record(2, u"Good", u"good.qel", 1), Record(2, u"Second", u"second.qel", 2)}, std::nullopt};
}

class DamagedIndexTest : public IndexTest, public ::testing::WithParamInterface<DamageCase> {};

// Each case is checked twice: ParseCourseIndex must report its error, and LoadCourseLibrary with
// the damaged file on the device must fall back to a scan that finds only real.qel and leaves the
// library marked changed.
TEST_P(DamagedIndexTest, IsRefusedAndTheLibraryRescanned) {
    IndexPlan plan = TwoRecords();
    GetParam().damage(plan);
    std::vector<std::uint8_t> bytes = IndexBytes(plan);
    // A cut of 1 drops the final byte, which leaves the last record short.
    bytes.resize(bytes.size() - GetParam().cut);
    CourseLibrary library;
    EXPECT_EQ(ParseCourseIndex(bytes, library).error, GetParam().error);

    device.Put({"real.qel", 3, u"Real", 7});
    WriteHostFile(device.IndexPath(), bytes);
    const CourseLibraryPtr loaded = LoadCourseLibrary(ctx());
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->changed);
    EXPECT_EQ(TitlesOf(*loaded), std::vector<std::u16string>{u"Real"});
}

IndexRecordPlan& Second(IndexPlan& plan) { return plan.records[1]; }

// The path length 88 is 23 characters of kIndexFolder, 61 p's and .qel.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedIndexTest,
    ::testing::Values(
        DamageCase{"invalidated", [](IndexPlan& s) { s.count = 0; }, CourseIndexError::Empty},
        DamageCase{"count_beyond_the_records", [](IndexPlan& s) { s.count = 3; },
                   CourseIndexError::Truncated},
        DamageCase{"count_of_65535", [](IndexPlan& s) { s.count = 0xFFFF; },
                   CourseIndexError::TooLarge},
        DamageCase{"last_record_cut_short", [](IndexPlan&) {}, CourseIndexError::Truncated, 1},
        DamageCase{"size_beyond_the_block", [](IndexPlan& s) { Second(s).size = 0xFFF0; },
                   CourseIndexError::TooLarge},
        DamageCase{"size_too_small_for_its_path", [](IndexPlan& s) { Second(s).size = 40; },
                   CourseIndexError::BadSize},
        DamageCase{"size_of_zero", [](IndexPlan& s) { Second(s).size = 0; }, CourseIndexError::BadSize},
        DamageCase{"type_8", [](IndexPlan& s) { Second(s).courseType = 8; }, CourseIndexError::BadType},
        DamageCase{"title_length_0", [](IndexPlan& s) { Second(s).titleLength = 0; },
                   CourseIndexError::BadTitle},
        DamageCase{"title_length_41",
                   [](IndexPlan& s) {
                       // 41 characters, one more than the 40-character titles the block case uses.
                       Second(s).title = std::u16string(41, u't');
                   },
                   CourseIndexError::BadTitle},
        DamageCase{"title_without_terminator", [](IndexPlan& s) { Second(s).titleTerminator = false; },
                   CourseIndexError::BadTitle},
        DamageCase{"path_length_0", [](IndexPlan& s) { Second(s).pathLength = 0; },
                   CourseIndexError::BadPath},
        DamageCase{"path_of_88",
                   [](IndexPlan& s) { Second(s).path = std::u16string(kIndexFolder) + std::u16string(61, u'p') + u".qel"; },
                   CourseIndexError::BadPath},
        DamageCase{"path_without_terminator", [](IndexPlan& s) { Second(s).pathTerminator = false; },
                   CourseIndexError::BadPath},
        DamageCase{"reference_of_kind_2", [](IndexPlan& s) { Second(s).refKind = 2; },
                   CourseIndexError::BadPath},
        DamageCase{"path_not_courseware", [](IndexPlan& s) { Second(s).path = u"\\My Documents\\qel.cfg"; },
                   CourseIndexError::BadPath},
        DamageCase{"series_id_without_prefix", [](IndexPlan& s) { Second(s).seriesId = 1; },
                   CourseIndexError::BadSeries},
        DamageCase{"prefix_not_before_a_dash",
                   [](IndexPlan& s) {
                       // A prefix of 2 points at the c of Second, where no dash is.
                       Second(s).seriesPrefix = 2;
                       Second(s).seriesId = 1;
                   },
                   CourseIndexError::BadSeries},
        // 190 records of the largest size do not fit the library block.
        DamageCase{"more_than_the_block_holds",
                   [](IndexPlan& s) {
                       // Each record is at the largest size: a 40-character title and a path of 23
                       // + 60 + 4 = 87 characters.
                       IndexRecordPlan big = Record(2, std::u16string(40, u'T'),
                                                    (std::u16string(60, u'n') + u".qel").c_str(), 1);
                       s.records.assign(190, big);
                   },
                   CourseIndexError::TooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

// A write that fails anywhere after the count was cleared leaves the index
// invalid, and the library still to be saved. The two records take 228
// bytes: 230 is all but the final count.
struct FailingWrites : File {
    // Allows budget bytes in total over all writes; after that each write is cut short.
    explicit FailingWrites(std::size_t budget) : budget(budget) {}
    std::size_t Read(void*, std::size_t) override { return 0; }
    // Copies at most the remaining budget at the current position, growing the buffer when needed,
    // and returns the count written, which is below count once the budget runs out.
    std::size_t Write(const void* buffer, std::size_t count) override {
        const std::size_t n = std::min(count, budget);
        budget -= n;
        if (bytes.size() < position + n) bytes.resize(position + n);
        std::copy_n(static_cast<const std::uint8_t*>(buffer), n, bytes.begin() + static_cast<std::ptrdiff_t>(position));
        position += n;
        return n;
    }
    // Any offset is accepted; a later write past the end grows the buffer.
    bool Seek(std::uint64_t offset) override {
        position = offset;
        return true;
    }
    std::optional<std::uint64_t> Size() override { return bytes.size(); }
    bool Sync() override { return true; }

    std::size_t budget;
    std::size_t position = 0;
    std::vector<std::uint8_t> bytes = {0x05, 0x00};  // an older count
};

class SaveFailureTest : public IndexTest, public ::testing::WithParamInterface<std::size_t> {};

// A budget of 2 lets only the cleared count through, and 230 lets the count and all 228 record
// bytes through but not the final count; each must fail the save, keep changed set and leave the
// count at 0.
TEST_P(SaveFailureTest, LeavesTheCountAtZero) {
    device.PutAll({{"a.qel", 2, u"One", 1}, {"b.qel", 2, u"Two", 2}});
    const CourseLibraryPtr library = LoadCourseLibrary(ctx());
    ASSERT_NE(library, nullptr);
    auto failing = std::make_unique<FailingWrites>(GetParam());
    // A reference kept before ownership moves to the context, so the bytes can still be read after
    // the save.
    FailingWrites& file = *failing;
    ctx().courseIndexFile = std::move(failing);

    EXPECT_FALSE(SaveCourseIndex(ctx(), *library));
    EXPECT_TRUE(library->changed);
    // The older count of 5 must have been overwritten with 0.
    EXPECT_EQ(ReadLe16(file.bytes.data()), 0);
}

// Named after_2_bytes and so on, one test per budget.
INSTANTIATE_TEST_SUITE_P(Budgets, SaveFailureTest, ::testing::Values(2, 3, 40, 100, 230),
                         [](const auto& info) { return "after_" + std::to_string(info.param) + "_bytes"; });

}  // namespace
}  // namespace vane
