#include "core/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vane {
namespace {

struct Case {
    const char* name;
    std::vector<std::u16string> arguments;
    std::optional<std::size_t> expected;
};

TEST(CommandLine, PicksTheCoursewareArgument) {
    const Case cases[] = {
        {"none", {}, std::nullopt},
        {"plain", {u"/home/a/Lesson.QEL"}, 0},
        {"package", {u"--x", u"/tmp/pack.qep"}, 1},
        {"courseware_before_package", {u"/tmp/pack.qep", u"/tmp/b.qel"}, 1},
        {"first_courseware", {u"/a.qel", u"/b.qel"}, 0},
        {"inside_name_only", {u"/tmp/x.qel.bak", u"/tmp/a.qelp"}, std::nullopt},
        {"bare_extension", {u".qel"}, std::nullopt},
        {"other_files", {u"notes.txt", u"song.mp3"}, std::nullopt},
        {"mixed_case", {u"C.QeP"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExtractCoursewarePath(c.arguments), c.expected);
    }
}

}  // namespace
}  // namespace vane
