// qelinspect --index: the records of a course index and the player's verdict.
#include <gtest/gtest.h>

#include <string>

#include "tests/apps/run_qelinspect.h"
#include "tests/core/test_device.h"
#include "tests/temp_folder.h"
#include "tools/qelgen/course_index.h"

namespace vane {
namespace {

using qelgen::IndexRecordPlan;
using testing::CommandRun;
using testing::Inspect;
using testing::Quoted;


// Builds an index record; the series fields keep their defaults unless the test sets them.
IndexRecordPlan Record(std::uint8_t type, std::u16string title, std::u16string path, std::uint32_t id) {
    IndexRecordPlan record;
    record.courseType = type;
    record.title = std::move(title);
    record.path = std::move(path);
    record.courseId = id;
    return record;
}

class QelinspectIndex : public ::testing::Test {
protected:
    // Each call overwrites qelkj.dat in the fixture's temporary folder and returns its
    // shell-quoted path.
    std::string Write(const qelgen::IndexPlan& plan) {
        testing::WriteHostFile(temp.Path() / "qelkj.dat", qelgen::BuildCourseIndex(plan).bytes);
        return Quoted(temp.Path() / "qelkj.dat");
    }
    testing::TempFolder temp;
};

TEST_F(QelinspectIndex, JsonListsTheRecordsTakenWithTheirOffsetsAndSeries) {
    IndexRecordPlan head = Record(1, u"Talk-\"1\"", u"\\My Documents\\t1.qel", 21);
    head.seriesPrefix = 4;
    head.seriesId = 1;
    IndexRecordPlan member = Record(1, u"Talk-2", u"\\My Documents\\t2.qel", 22);
    member.seriesPrefix = 4;
    member.seriesId = 1;
    member.seriesIndex = 1;
    IndexRecordPlan deleted = Record(0, u"Gone", u"\\My Documents\\g.qel", 23);
    // The deleted record, type 0, lies between the other two. It counts toward records 3 and
    // deleted 1, but it is not listed among the entries.
    const std::string file = Write({{head, deleted, member}, std::nullopt});

    const CommandRun run = Inspect("--json --index " + file);
    EXPECT_EQ(run.status, 0);
    // The deleted record is read over: the member's record is the third.
    EXPECT_EQ(run.out,
              "{\"path\":\"" + (temp.Path() / "qelkj.dat").string() +
                  "\",\"verdict\":\"valid\",\"records\":3,\"deleted\":1,\"entries\":["
                  "{\"offset\":4,\"course_type\":1,\"course_id\":21,\"title\":\"Talk-\\\"1\\\"\","
                  "\"path\":\"\\\\My Documents\\\\t1.qel\",\"series_id\":1,\"series_index\":0,"
                  "\"series_prefix\":4},"
                  "{\"offset\":" + std::to_string(2 + 2 + qelgen::IndexRecordSize(8, 20) + 2 +
                                                  qelgen::IndexRecordSize(4, 19) + 2) +
                  ",\"course_type\":1,\"course_id\":22,\"title\":\"Talk-2\","
                  "\"path\":\"\\\\My Documents\\\\t2.qel\",\"series_id\":1,\"series_index\":1,"
                  "\"series_prefix\":4}]}\n");
}

TEST_F(QelinspectIndex, ADamagedIndexNamesTheRefusedRecordAndExitsOne) {
    IndexRecordPlan bad = Record(9, u"Bad", u"\\My Documents\\b.qel", 2);
    // Type 9 is above 7, so record 1, the second, is refused.
    const std::string file = Write({{Record(2, u"Good", u"\\My Documents\\g.qel", 1), bad}, std::nullopt});

    const CommandRun text = Inspect("--index " + file);
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.out.find(": course index, 2 records, refused at record 1 (a course type above 7): "
                            "the player rescans\n"),
              std::string::npos)
        << text.out;
    const CommandRun json = Inspect("--json --index " + file);
    EXPECT_EQ(json.status, 1);
    EXPECT_NE(json.out.find("\"verdict\":\"bad_type\",\"records\":2,\"deleted\":0,\"failed_record\":1"),
              std::string::npos)
        << json.out;
}

TEST_F(QelinspectIndex, ExitsOneForAMissingFileAndTwoOnMisuse) {
    // A missing file exits 1.
    EXPECT_EQ(Inspect("--index " + Quoted(temp.Path() / "none.dat")).status, 1);
    const std::string file = Write({{}, std::nullopt});
    EXPECT_EQ(Inspect("--index " + file).status, 1);  // count 0: invalidated
    // No path, two paths, or --index together with --audio is misuse and exits 2.
    for (const std::string& arguments : {std::string("--index"), "--index " + file + " " + file,
                                         "--index " + file + " --audio " + file})
        EXPECT_EQ(Inspect(arguments).status, 2) << arguments;
}

}  // namespace
}  // namespace vane
