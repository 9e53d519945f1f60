/*
 * Checks that RegisterDesktopFileTypes writes a desktop entry, a MIME package and an icon under a
 * temporary data home, runs the database tools only when something changed, and reports Changed,
 * Unchanged, Incomplete or Refused. The fixture builds one fixed registration and records tool
 * command lines instead of running them. DesktopExecTest reuses the fixture with program paths
 * full of characters that the Exec key must quote or refuse. The last test runs the real tools and
 * asks gio what the desktop now believes.
 */
#include "platform/posix/desktop_registration.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/launcher.h"
#include "tests/apps/run_qelinspect.h"
#include "tests/temp_folder.h"

namespace vane::posix {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Standard output and error of a command line with plain arguments.
testing::CommandRun RunShell(const std::string& command) { return testing::RunCommandLine(command + " 2>&1"); }

// Uses lstat so a link reports its own inode, and gives 0 when the file is missing; comparing
// inodes shows whether a file was replaced or left alone.
ino_t Inode(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The program a desktop starts: a script that notes its own path and its file.
void WriteRecordingProgram(const fs::path& program) {
    fs::create_directories(program.parent_path());
    // The script writes its own path ($0) and its first argument ($1), one per line, to a file
    // named after itself with .record added.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$0\" \"$1\" > \"$0.record\"\n";
    fs::permissions(program, fs::perms::owner_all);
}

std::string WaitForText(const fs::path& path) {
    // Polls up to 500 times at 10 ms, about five seconds, for the record to appear, then waits 20
    // ms more because the script may still be writing it; if it never appears, reading a missing
    // file gives an empty string.
    for (int i = 0; i < 500 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return ReadText(path);
}

class DesktopRegistrationTest : public ::testing::Test {
protected:
    // Every test registers the same program name, title, two types and icon, and only the
    // executable path varies; Registration("") is reused to get the expected icon text.
    DesktopRegistration Registration(const std::string& executable) const {
        DesktopRegistration registration;
        registration.dataHome = DataHome();
        registration.program = "penvane";
        registration.title = "Zorvel\xE7\xA7\xBB\xE5\x8A\xA8";
        registration.executable = executable;
        registration.types = {{".qel", "Qel Courseware File", "application/qel"},
                              {".qep", "Qel Package File", "application/qep"}};
        registration.icon = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n";
        return registration;
    }
    RegistrationResult Register(const std::string& executable) {
        // The tool runner only records each argv, so tests can check which database tools would
        // run, and in what order, without running them.
        return RegisterDesktopFileTypes(Registration(executable), [this](const std::vector<std::string>& argv) {
            tools.push_back(argv);
        });
    }

    fs::path DataHome() const { return temp.Path() / "data"; }
    fs::path Entry() const { return DataHome() / "applications" / "penvane.desktop"; }
    fs::path MimePackage() const { return DataHome() / "mime" / "packages" / "penvane.xml"; }
    fs::path Icon() const { return DataHome() / "icons" / "hicolor" / "scalable" / "apps" / "penvane.svg"; }
    // These are the tool calls expected after any change: the MIME database first, then the
    // desktop database, each given its folder under the data home.
    std::vector<std::vector<std::string>> ToolsFor() const {
        return {{"update-mime-database", (DataHome() / "mime").string()},
                {"update-desktop-database", (DataHome() / "applications").string()}};
    }

    testing::TempFolder temp;
    std::vector<std::vector<std::string>> tools;
};

TEST_F(DesktopRegistrationTest, WritesTheEntryTheTypesAndTheIconThenUpdatesTheDatabases) {
    ASSERT_EQ(Register("/opt/vane/penvane"), RegistrationResult::Changed);

    EXPECT_EQ(ReadText(Entry()),
              "[Desktop Entry]\nType=Application\nVersion=1.4\nName=Zorvel\xE7\xA7\xBB\xE5\x8A\xA8\n"
              "Exec=\"/opt/vane/penvane\" %f\nIcon=penvane\nTerminal=false\nNoDisplay=true\n"
              "MimeType=application/qel;application/qep;\n");
    const std::string types = ReadText(MimePackage());
    // Each type gets a mime-type element with its description, the program's icon name and a glob
    // built from its extension.
    EXPECT_NE(types.find("<mime-type type=\"application/qel\">\n    <comment>Qel Courseware File</comment>\n"
                         "    <icon name=\"penvane\"/>\n    <glob pattern=\"*.qel\"/>"),
              std::string::npos);
    EXPECT_NE(types.find("<glob pattern=\"*.qep\"/>"), std::string::npos);
    EXPECT_EQ(ReadText(Icon()), Registration("").icon);
    EXPECT_EQ(tools, ToolsFor());
    // RunShell folds error output into out, so an empty result means desktop-file-validate found
    // nothing to report.
    EXPECT_EQ(RunShell("desktop-file-validate '" + Entry().string() + "'").out, "");
}

TEST_F(DesktopRegistrationTest, AnUnchangedStartWritesNothingAndRunsNoTool) {
    ASSERT_EQ(Register("/opt/vane/penvane"), RegistrationResult::Changed);
    // Inodes are taken before the second run; equal inodes afterwards show that no file was
    // rewritten, since a replaced file would normally get a new one.
    const std::array<ino_t, 3> before = {Inode(Entry()), Inode(MimePackage()), Inode(Icon())};
    // Cleared so that only the second run's tool calls, if any, remain.
    tools.clear();

    EXPECT_EQ(Register("/opt/vane/penvane"), RegistrationResult::Unchanged);

    EXPECT_TRUE(tools.empty());
    EXPECT_EQ((std::array<ino_t, 3>{Inode(Entry()), Inode(MimePackage()), Inode(Icon())}), before);
}

TEST_F(DesktopRegistrationTest, AMovedProgramRewritesItsEntry) {
    ASSERT_EQ(Register("/opt/vane/penvane"), RegistrationResult::Changed);
    const ino_t types = Inode(MimePackage());
    tools.clear();

    EXPECT_EQ(Register("/home/u/new place/penvane"), RegistrationResult::Changed);

    EXPECT_NE(ReadText(Entry()).find("\nExec=\"/home/u/new place/penvane\" %f\n"), std::string::npos);
    // Only the entry depends on the executable, so the MIME package keeps its inode while both
    // tools still run for the changed entry.
    EXPECT_EQ(Inode(MimePackage()), types);
    EXPECT_EQ(tools, ToolsFor());
}

TEST_F(DesktopRegistrationTest, ALinkInPlaceOfTheEntryIsReplacedNotWrittenThrough) {
    const fs::path elsewhere = temp.Path() / "elsewhere.desktop";
    std::ofstream(elsewhere) << "theirs";
    fs::create_directories(Entry().parent_path());
    // A symlink sits where the entry goes and points at a file outside the data home, which must
    // stay untouched.
    fs::create_symlink(elsewhere, Entry());

    ASSERT_EQ(Register("/opt/vane/penvane"), RegistrationResult::Changed);

    EXPECT_EQ(ReadText(elsewhere), "theirs");
    EXPECT_FALSE(fs::is_symlink(Entry()));
    EXPECT_NE(ReadText(Entry()).find("Exec="), std::string::npos);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(Entry().parent_path()), fs::directory_iterator()), 1);
}

TEST_F(DesktopRegistrationTest, AFileThatCannotBeWrittenLeavesTheOthersWritten) {
    fs::create_directories(DataHome() / "mime");
    // A plain file named packages stands where the MIME package folder must be created, so only
    // that one file can fail.
    std::ofstream(DataHome() / "mime" / "packages") << "a file where a folder belongs";

    EXPECT_EQ(Register("/opt/vane/penvane"), RegistrationResult::Incomplete);

    // Incomplete still leaves the entry and the icon in place and still runs both tools.
    EXPECT_TRUE(fs::exists(Entry()));
    EXPECT_TRUE(fs::exists(Icon()));
    EXPECT_EQ(tools, ToolsFor());
}

// Executable paths: the folder holding the program, below a temporary folder.
struct ExecCase {
    const char* label;
    std::string folder;
    // nullopt means DesktopExecValue must refuse the path and registration must write nothing.
    std::optional<std::string> escaped;  // the folder as the Exec value holds it
    // GLib looks the program up before it undoes the doubled %, so it does
    // not load an entry whose program path holds one.
    bool glibLoadsIt = true;
};

class DesktopExecTest : public DesktopRegistrationTest, public ::testing::WithParamInterface<ExecCase> {
protected:
    // The program sits in the case's folder under the temporary folder, so the Exec value begins
    // with the temporary path.
    fs::path Program() const { return temp.Path() / GetParam().folder / "penvane"; }
};

TEST_P(DesktopExecTest, QuotesThePathSoTheDesktopStartsExactlyThisProgram) {
    const ExecCase& c = GetParam();
    const std::optional<std::string> exec = DesktopExecValue(Program().string());
    if (!c.escaped) {
        EXPECT_EQ(exec, std::nullopt);
        EXPECT_EQ(Register(Program().string()), RegistrationResult::Refused);
        // A refused path stops before anything is created, even the data home.
        EXPECT_FALSE(fs::exists(DataHome()));
        EXPECT_TRUE(tools.empty());
        return;
    }
    EXPECT_EQ(exec, "\"" + temp.Path().string() + "/" + *c.escaped + "/penvane\" %f");
    // The program must exist and be executable for gio to start it, and its record shows what it
    // was given.
    WriteRecordingProgram(Program());
    ASSERT_EQ(Register(Program().string()), RegistrationResult::Changed);
    EXPECT_EQ(RunShell("desktop-file-validate '" + Entry().string() + "'").out, "");

    if (!c.glibLoadsIt) return;
    // The file name carries a double quote, an apostrophe, $x and %f, and none of them may be
    // expanded on the way to the program.
    const fs::path file = temp.Path() / "a lesson's \"file\" $x %f.qel";
    // RunToEnd allows gio up to 10000 ms to launch the entry with the file, and the program's
    // record is then awaited separately.
    ASSERT_EQ(RunToEnd({"gio", "launch", Entry().string(), file.string()}, 10000), 0);
    // The record must hold the exact program path as $0 and the exact file name as $1.
    EXPECT_EQ(WaitForText(Program().string() + ".record"), Program().string() + "\n" + file.string() + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DesktopExecTest,
    ::testing::Values(ExecCase{"plain", "bin", "bin"},
                      ExecCase{"space", "my programs", "my programs"},
                      ExecCase{"quote", "say \"hi\"", "say \\\\\"hi\\\\\""},
                      ExecCase{"dollar", "$HOME", "\\\\$HOME"},
                      ExecCase{"percent", "100%f", "100%%f", false},
                      ExecCase{"backtick", "`id`", "\\\\`id\\\\`"},
                      ExecCase{"backslash", "a\\b", "a\\\\\\\\b"},
                      ExecCase{"single_quote_and_semicolon", "it's;here", "it's;here"},
                      ExecCase{"chinese", "\xE8\xAF\xBE\xE4\xBB\xB6", "\xE8\xAF\xBE\xE4\xBB\xB6"},
                      ExecCase{"newline", "a\nb", std::nullopt},
                      ExecCase{"tab", "a\tb", std::nullopt},
                      ExecCase{"c1_control", "a\xC2\x85" "b", std::nullopt},
                      ExecCase{"invalid_utf8", "a\xFF" "b", std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

// Only an absolute executable path gets an Exec value.
TEST(DesktopExecValue, ARelativePathIsRefused) { EXPECT_EQ(DesktopExecValue("bin/penvane"), std::nullopt); }

// With the real tools, the desktop learns the types and their program.
TEST_F(DesktopRegistrationTest, TheDesktopDatabasesNameThisProgramForBothTypes) {
    const fs::path program = temp.Path() / "bin" / "penvane";
    WriteRecordingProgram(program);  // the desktop lists only a program that is there
    // With RunDesktopTool as the runner the database tools really run, so the gio queries below
    // see their output.
    ASSERT_EQ(RegisterDesktopFileTypes(Registration(program.string()), RunDesktopTool),
              RegistrationResult::Changed);
    // XDG_DATA_HOME points each gio command at the temporary data home.
    const std::string env = "XDG_DATA_HOME='" + DataHome().string() + "' ";
    for (const char* type : {"application/qel", "application/qep"}) {
        // gio mime lists the handlers of a type, and the entry's file name must be among them.
        const testing::CommandRun mime = RunShell(env + "gio mime " + type);
        EXPECT_EQ(mime.status, 0) << mime.out;
        EXPECT_NE(mime.out.find("penvane.desktop"), std::string::npos) << mime.out;
    }
    // The upper-case extension checks that the *.qel glob still gives the type, since MIME globs
    // match without regard to case by default.
    std::ofstream(temp.Path() / "Lesson.QEL") << "x";
    const testing::CommandRun info = RunShell(env + "gio info -a standard::content-type '" +
                                 (temp.Path() / "Lesson.QEL").string() + "'");
    EXPECT_NE(info.out.find("application/qel"), std::string::npos) << info.out;
}

}  // namespace
}  // namespace vane::posix
