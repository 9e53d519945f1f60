// qelinspect's command line: options in any order, and misuse refused.
#include "apps/qelinspect/inspect_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/apps/run_qelinspect.h"
#include "tests/core/test_device.h"
#include "tests/temp_folder.h"
#include "tools/qelgen/course_index.h"
#include "tools/qelgen/package.h"
#include "tools/qelgen/text_builder.h"

namespace vane {
namespace {

using testing::CommandRun;
using testing::Inspect;
using testing::Quoted;

// One row of the parse table: the arguments, whether ParseInspectArguments accepts them, and, only
// for accepted rows, the kind, JSON flag and file list it must produce. Refused rows leave the
// last three at their defaults, which the test never reads.
struct ParseCase {
    const char* name;
    std::vector<std::string_view> arguments;
    bool accepted;
    InspectKind kind = InspectKind::Courseware;
    bool json = false;
    std::vector<std::string> files = {};
};

class InspectOptionsTest : public ::testing::TestWithParam<ParseCase> {};

// The ASSERT stops a refused row before the optional is dereferenced. An accepted row must match
// all three fields. For example, "--json", "--", "--audio", "-x" gives Courseware, json true and
// the files "--audio" and "-x", because everything after "--" counts as a name.
TEST_P(InspectOptionsTest, TakesOptionsInAnyOrderAndRefusesMisuse) {
    const ParseCase& c = GetParam();
    const std::optional<InspectRequest> request = ParseInspectArguments(c.arguments);
    ASSERT_EQ(request.has_value(), c.accepted);
    if (!request) return;
    EXPECT_EQ(request->kind, c.kind);
    EXPECT_EQ(request->json, c.json);
    EXPECT_EQ(request->files, c.files);
}

using enum InspectKind;

// For each kind option, both orders of --json must parse alike. Misuse must yield no request: no
// file, two kinds, one kind twice, audio with two files, or an unknown long or short option. The
// lambda makes each row's name the test's name, so names must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(
    Arguments, InspectOptionsTest,
    ::testing::Values(
        ParseCase{"courseware", {"a.qel", "b.qel"}, true, Courseware, false, {"a.qel", "b.qel"}},
        ParseCase{"json_before_files", {"--json", "a.qel"}, true, Courseware, true, {"a.qel"}},
        ParseCase{"json_after_a_file", {"a.qel", "--json"}, true, Courseware, true, {"a.qel"}},
        ParseCase{"json_then_audio", {"--json", "--audio", "x.mp3"}, true, Audio, true, {"x.mp3"}},
        ParseCase{"audio_then_json", {"--audio", "--json", "x.mp3"}, true, Audio, true, {"x.mp3"}},
        ParseCase{"json_then_package", {"--json", "--package", "p.qep"}, true, Package, true, {"p.qep"}},
        ParseCase{"package_then_json", {"--package", "--json", "p.qep"}, true, Package, true, {"p.qep"}},
        ParseCase{"json_then_index", {"--json", "--index", "i.dat"}, true, Index, true, {"i.dat"}},
        ParseCase{"index_then_json", {"--index", "--json", "i.dat"}, true, Index, true, {"i.dat"}},
        ParseCase{"index_alone", {"--index", "i.dat"}, true, Index, false, {"i.dat"}},
        ParseCase{"names_after_the_end_of_options", {"--json", "--", "--audio", "-x"}, true,
                  Courseware, true, {"--audio", "-x"}},
        ParseCase{"a_lone_dash_is_a_file", {"-"}, true, Courseware, false, {"-"}},
        ParseCase{"nothing", {}, false},
        ParseCase{"json_only", {"--json"}, false},
        ParseCase{"audio_without_file", {"--json", "--audio"}, false},
        ParseCase{"two_kinds", {"--audio", "--index", "x"}, false},
        ParseCase{"a_kind_twice", {"--package", "--package", "p.qep"}, false},
        ParseCase{"audio_with_two_files", {"--audio", "x.mp3", "y.mp3"}, false},
        ParseCase{"unknown_long_option", {"--yaml", "a.qel"}, false},
        ParseCase{"unknown_short_option", {"-j", "a.qel"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The command prints the same for the options in either order.
struct OrderCase {
    const char* name;
    const char* option;  // empty: courseware, --json before and after the file
    const char* file;
};

// Before each case, writes one input of every kind into a fresh temporary folder: a text
// courseware, a package of two entries, a course index of one record, and a copy of an MP3
// fixture. Each case then points at one of them by file name.
class InspectOptionOrderTest : public ::testing::TestWithParam<OrderCase> {
protected:
    void SetUp() override {
        qelgen::CoursewarePlan plan;
        plan.title = u"Plain";
        testing::WriteHostFile(temp.Path() / "plain.qel", qelgen::BuildTextCourse(plan, {}).bytes);
        qelgen::PackagePlan package;
        package.entries = {{"a.mp3", qelgen::Bytes(3, 1), {}, {}}, {"B.QEL", qelgen::Bytes(2, 2), {}, {}}};
        testing::WriteHostFile(temp.Path() / "lessons.qep", qelgen::BuildPackage(package).bytes);
        qelgen::IndexRecordPlan record;
        record.courseType = 1;
        record.title = u"Talk";
        record.path = u"\\My Documents\\talk.qel";
        record.courseId = 3;
        testing::WriteHostFile(temp.Path() / "qelkj.dat",
                               qelgen::BuildCourseIndex({{record}, std::nullopt}).bytes);
        // VANE_AUDIO_FIXTURES is the fixture folder given to the build; the copy lands beside the
        // generated files so every case reads from temp.
        std::filesystem::copy_file(std::filesystem::path(VANE_AUDIO_FIXTURES) / "tones-8k-mono-8k.mp3",
                                   temp.Path() / "tones.mp3");
    }
    testing::TempFolder temp;
};

// Courseware has no kind option, so its two runs are "--json FILE" and "FILE --json". The other
// kinds compare "--json OPTION FILE" with "OPTION --json FILE". Both runs must exit 0 and print
// byte-identical output.
TEST_P(InspectOptionOrderTest, EitherOrderPrintsTheSameJson) {
    const OrderCase& c = GetParam();
    const std::string file = Quoted(temp.Path() / c.file);
    const std::string option = c.option;
    const CommandRun first = Inspect(option.empty() ? "--json " + file : "--json " + option + " " + file);
    const CommandRun second = Inspect(option.empty() ? file + " --json" : option + " --json " + file);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(second.status, 0);
    // A leading brace shows the output is JSON rather than text; checking only the first run is
    // enough, since the second must equal it.
    EXPECT_EQ(first.out.substr(0, 1), "{") << first.out;
    EXPECT_EQ(second.out, first.out);
}

// One case per kind, each naming the option that selects it and the file SetUp wrote for it.
INSTANTIATE_TEST_SUITE_P(Kinds, InspectOptionOrderTest,
                         ::testing::Values(OrderCase{"courseware", "", "plain.qel"},
                                           OrderCase{"audio", "--audio", "tones.mp3"},
                                           OrderCase{"package", "--package", "lessons.qep"},
                                           OrderCase{"index", "--index", "qelkj.dat"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
