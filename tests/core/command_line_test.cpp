/*
 * Tests command-line handling. ExtractCoursewarePath picks which argument names courseware.
 * ParseCommandLine turns an edition's arguments into a Run, Help or Error request carrying the
 * profile, device root, cards, settings file and files. CommandLineUsage prints the help text.
 * Table cases give each input and what should come out.
 */
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vane {
namespace {

// expected is the index of the chosen argument, or nullopt when none qualifies.
struct Case {
    const char* name;
    std::vector<std::u16string> arguments;
    std::optional<std::size_t> expected;
};

TEST(CommandLine, PicksTheCoursewareArgument) {
    // A .qel or .qep ending counts in any letter case, but only as the whole ending and after some
    // name. A .qel wins over an earlier .qep, and among several .qel files the first wins.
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

struct OptionCase {
    const char* name;
    Edition edition;
    std::vector<std::string_view> arguments;
    CommandLineRequest request;
    const char* error;  // the message of an Error
    ProfileId profile;
    CommandLineOptions expected;  // the rest of what a Run reads; profile unused
};

class CommandLineOptionTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(CommandLineOptionTest, ReadsTheOptionsInOrder) {
    const OptionCase& c = GetParam();
    const ParsedCommandLine parsed = ParseCommandLine(c.edition, c.arguments);
    EXPECT_EQ(parsed.request, c.request);
    EXPECT_EQ(parsed.error, c.error);
    // Only a Run carries options; Help and Error cases end after the request and message are
    // checked.
    if (c.request != CommandLineRequest::Run) return;
    ASSERT_NE(parsed.options.profile, nullptr);
    EXPECT_EQ(parsed.options.profile->id, c.profile);
    EXPECT_EQ(parsed.options.deviceRoot, c.expected.deviceRoot);
    EXPECT_EQ(parsed.options.cards, c.expected.cards);
    EXPECT_EQ(parsed.options.settingsFile, c.expected.settingsFile);
    EXPECT_EQ(parsed.options.files, c.expected.files);
}

constexpr Edition kPen = Edition::PocketPc;
constexpr Edition kKey = Edition::Smartphone;
using Request = CommandLineRequest;

// Defaults are Vga for PocketPc and QvgaSmartphone for Smartphone, and messages start with the
// edition's program name, penvane or keyvane. Arguments are read left to right: files and cards
// collect in order, "-" is a file, and a value is taken as it stands even if it looks like an
// option. The first of help or an unknown option decides, whatever follows. Profile names belong
// to one edition, and --name=value is not understood.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineOptionTest,
    ::testing::Values(
        OptionCase{"nothing", kPen, {}, Request::Run, "", ProfileId::Vga, {}},
        OptionCase{"nothing_keypad", kKey, {}, Request::Run, "", ProfileId::QvgaSmartphone, {}},
        OptionCase{"every_option",
                   kPen,
                   {"--profile", "qvga", "--device-root", "/d", "--card", "/c1", "a.qel",
                    "--card", "/c2", "--settings", "/s.conf", "-"},
                   Request::Run,
                   "",
                   ProfileId::QvgaPocketPc,
                   {nullptr, "/d", {"/c1", "/c2"}, "/s.conf", {"a.qel", "-"}}},
        OptionCase{"profile_of_the_keypad_edition", kKey, {"--profile", "176x220"}, Request::Run,
                   "", ProfileId::Small, {}},
        OptionCase{"value_that_looks_like_an_option", kPen, {"--settings", "--help"},
                   Request::Run, "", ProfileId::Vga, {nullptr, "", {}, "--help", {}}},
        OptionCase{"help", kPen, {"a.qel", "--help", "--bogus"}, Request::Help, "",
                   ProfileId::Vga, {}},
        OptionCase{"unknown_option", kPen, {"--bogus"}, Request::Error,
                   "penvane: unknown option --bogus", ProfileId::Vga, {}},
        OptionCase{"lone_dash_option", kPen, {"-x"}, Request::Error,
                   "penvane: unknown option -x", ProfileId::Vga, {}},
        OptionCase{"short_help", kPen, {"a.qel", "-h", "--bogus"}, Request::Help, "",
                   ProfileId::Vga, {}},
        OptionCase{"short_help_keypad", kKey, {"-h"}, Request::Help, "", ProfileId::QvgaSmartphone, {}},
        OptionCase{"error_before_help", kKey, {"-x", "-h"}, Request::Error,
                   "keyvane: unknown option -x", ProfileId::Vga, {}},
        OptionCase{"profile_of_the_other_edition", kPen, {"--profile", "landscape"},
                   Request::Error, "penvane: unknown profile landscape", ProfileId::Vga, {}},
        OptionCase{"missing_value", kPen, {"--card"}, Request::Error,
                   "penvane: a value must follow --card", ProfileId::Vga, {}},
        OptionCase{"option_with_equals", kPen, {"--profile=qvga"}, Request::Error,
                   "penvane: unknown option --profile=qvga", ProfileId::Vga, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, UsageNamesTheEditionsProfilesAndDefaults) {
    const std::string pen = CommandLineUsage(Edition::PocketPc, "/c/penvane/settings.conf",
                                             "/d/penvane");
    EXPECT_TRUE(pen.starts_with("Usage: penvane [options] [file...]\n")) << pen;
    EXPECT_NE(pen.find("screen profile: vga, qvga (default vga)"), std::string::npos) << pen;
    EXPECT_NE(pen.find("settings file (default /c/penvane/settings.conf)\n"), std::string::npos) << pen;
    EXPECT_NE(pen.find("device's files (default /d/penvane)\n"), std::string::npos) << pen;
    EXPECT_NE(pen.find("-h, --help"), std::string::npos) << pen;
    // Without a home there is no default settings file to name.
    const std::string key = CommandLineUsage(Edition::Smartphone, "", "/d/keyvane");
    EXPECT_NE(key.find("qvga, landscape, 176x220 (default qvga)"), std::string::npos) << key;
    // With no default, the settings line ends right after its description.
    EXPECT_NE(key.find("settings file\n"), std::string::npos) << key;
}

}  // namespace
}  // namespace vane
