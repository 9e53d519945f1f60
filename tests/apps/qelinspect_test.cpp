/*
 * Checks what InspectCourseware finds in built courseware images and how FormatJson and FormatText
 * render it. It then runs the built qelinspect on several files at once to check its exit
 * statuses. It also holds a file open for writing, as the player does, to see the in-use report.
 * Inspection works on any file object, while the command tests go through the real file system in
 * a temporary folder.
 */
#include "apps/qelinspect/inspect.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/posix/posix_files.h"
#include "tests/apps/run_qelinspect.h"
#include "tests/core/test_device.h"
#include "tests/temp_folder.h"
#include "tests/ui/image_fixtures.h"
#include "tools/qelgen/container.h"
#include "tools/qelgen/damage.h"
#include "tools/qelgen/media.h"
#include "tools/qelgen/text_builder.h"

namespace vane {
namespace {

using qelgen::CoursewarePlan;
using testing::CommandRun;
using testing::Inspect;

TEST(QelinspectFormat, JsonHoldsTheHeaderFactsAndEscapesEveryTitle) {
    CoursewarePlan plan;
    plan.courseType = kSentenceCourse;
    plan.encoding = 0x82;
    plan.title = u"a\"b\\c\u4E2D\U0001F600";
    plan.courseId = 77;
    plan.workSize = 9000;
    plan.fontId = 4;
    plan.layout = qelgen::Layout::Embedded;
    plan.prefix = qelgen::SilentMp3(1);
    fixtures::MemoryFile file(qelgen::BuildTextCourse(plan, {}).bytes);

    const Inspection inspection = InspectCourseware(file, "dir/\"x\".qel");

    EXPECT_EQ(FormatJson(inspection),
              "{\"path\":\"dir/\\\"x\\\".qel\",\"layout\":\"embedded\",\"base\":428,"
              "\"course_type\":5,\"encoding\":130,\"title\":\"a\\\"b\\\\c\\u4e2d\\ud83d\\ude00\","
              "\"course_id\":77,\"work_size\":9000,\"font_id\":4,\"content\":{"
              "\"current_chapter\":0,\"chapter_shown_first\":0,\"chapter_count\":0,"
              "\"chapter_title_chars\":0,\"folder_count\":0,\"folder_title_chars\":0,"
              "\"bookmark_count\":0,\"bookmarks\":[],\"folders\":[],\"chapters\":[]}}");
}

// An encoding byte of 0x05 is refused with code -4. The JSON then holds only the path and the
// error, and the text adds the reason.
TEST(QelinspectFormat, ARefusedFileGivesItsValidationCode) {
    qelgen::Image image = qelgen::BuildCourseware({});
    qelgen::SetU8(image, "encoding", 0x05);
    fixtures::MemoryFile file(image.bytes);
    const Inspection inspection = InspectCourseware(file, "bad.qel");
    EXPECT_EQ(FormatJson(inspection), "{\"path\":\"bad.qel\",\"error\":-4}");
    EXPECT_EQ(FormatText(inspection),
              "bad.qel: refused (-4: text encoding neither 8-bit nor UTF-16)\n");
}

// Two files give 0 only when both are read.
TEST(QelinspectCommand, ExitsZeroWhenAllWereReadOneWhenAnyWasRefusedTwoOnMisuse) {
    testing::TempFolder temp;
    CoursewarePlan plan;
    plan.title = u"Plain";
    testing::WriteHostFile(temp.Path() / "plain.qel", qelgen::BuildTextCourse(plan, {}).bytes);
    // The same plan is reused: inside.mp3 and damaged.qel both get the embedded layout behind a
    // two-frame silent MP3, so their base is 845 against 0 for plain.qel.
    plan.layout = qelgen::Layout::Embedded;
    plan.prefix = qelgen::SilentMp3(2);
    testing::WriteHostFile(temp.Path() / "inside.mp3", qelgen::BuildTextCourse(plan, {}).bytes);
    const std::string plain = "'" + (temp.Path() / "plain.qel").string() + "'";
    const std::string inside = "'" + (temp.Path() / "inside.mp3").string() + "'";
    const std::string missing = "'" + (temp.Path() / "gone.qel").string() + "'";

    const CommandRun good = Inspect("--json " + plain + " " + inside);
    EXPECT_EQ(good.status, 0);
    EXPECT_NE(good.out.find("\"layout\":\"plain\",\"base\":0,"), std::string::npos) << good.out;
    EXPECT_NE(good.out.find("\"layout\":\"embedded\",\"base\":845,"), std::string::npos) << good.out;

    // One missing file (error -1) makes the whole run exit 1, although plain.qel was read.
    const CommandRun bad = Inspect("--json " + plain + " " + missing);
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("gone.qel\",\"error\":-1}"), std::string::npos) << bad.out;

    // A valid header over damaged course data counts as refused too.
    qelgen::Image damaged = qelgen::BuildTextCourse(plan, {});
    // A chapter_title_chars byte of 3 still passes the header check, but it refuses the content.
    qelgen::SetU8(damaged, "chapter_title_chars", 3);
    testing::WriteHostFile(temp.Path() / "damaged.qel", damaged.bytes);
    const CommandRun content = Inspect(plain + " '" + (temp.Path() / "damaged.qel").string() + "'");
    EXPECT_EQ(content.status, 1);
    EXPECT_NE(content.out.find("  content      refused"), std::string::npos) << content.out;

    // No arguments, or an unknown --yaml option, is misuse and exits 2.
    EXPECT_EQ(Inspect("").status, 2);
    EXPECT_EQ(Inspect("--yaml " + plain).status, 2);
}

// The player holds its courseware open for writing; inspecting it then says
// so instead of calling the file unreadable, and reads it once it is free.
TEST(QelinspectCommand, ACoursewareHeldOpenByThePlayerIsInUse) {
    testing::TempFolder temp;
    const std::filesystem::path path = temp.Path() / "held.qel";
    testing::WriteHostFile(path, qelgen::BuildTextCourse({}, {}).bytes);
    // The device path map roots the device at the host "/", so ToDevice turns the temporary host
    // path into a device path that Open accepts.
    posix::PosixFileSystem files(posix::DevicePathMap({"/", {}}));
    FileHandle held = files.Open(files.Map().ToDevice(path.string()), OpenMode::ReadWriteExisting);
    ASSERT_NE(held, nullptr);

    const CommandRun text = Inspect(testing::Quoted(path));
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.out.find("held.qel: in use"), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("cannot be read"), std::string::npos) << text.out;
    const CommandRun json = Inspect("--json " + testing::Quoted(path));
    // The JSON keeps error -1, the same as an unreadable file, and adds in_use true to tell the
    // two apart.
    EXPECT_NE(json.out.find("held.qel\",\"error\":-1,\"in_use\":true}"), std::string::npos) << json.out;

    // Once the handle is released, the same file reads with status 0.
    held.reset();
    EXPECT_EQ(Inspect(testing::Quoted(path)).status, 0);
}

}  // namespace
}  // namespace vane
