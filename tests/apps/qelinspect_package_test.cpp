/*
 * Formats package listings built in memory by qelgen and read through ReadPackage, both as text
 * and as JSON, then runs the built qelinspect with --package to check its exit statuses. The
 * format tests need no files on disk. The command test writes packages into a temporary folder and
 * passes their paths to the program quoted for the shell.
 */
#include "apps/qelinspect/inspect_package.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/apps/run_qelinspect.h"
#include "tests/core/test_device.h"
#include "tests/memory_file.h"
#include "tests/temp_folder.h"
#include "tools/qelgen/package.h"

namespace vane {
namespace {

using qelgen::Bytes;
using qelgen::PackagePlan;

// Two small entries, 3 bytes of 1 and 2 bytes of 2. In the listings below the first is at offset
// 116 and the second at 116 + 3 = 119, so the total is 119 + 2 = 121 bytes.
PackagePlan Lessons() {
    PackagePlan plan;
    plan.entries = {{"a.mp3", Bytes(3, 1), {}, {}}, {"B.QEL", Bytes(2, 2), {}, {}}};
    return plan;
}

// The callback given to the memory file takes an offset and a size and ignores both.
Package Read(const qelgen::Image& image) {
    testing::MemoryFile file(image.bytes, [](std::uint64_t, std::size_t) {});
    return ReadPackage(file);
}

// Only the text form tags B.QEL as the main courseware; the JSON gives it once, in "main".
TEST(QelinspectPackageFormat, ListsTheEntriesWithTheMainCourseware) {
    const Package package = Read(qelgen::BuildPackage(Lessons()));
    EXPECT_EQ(FormatPackageText("p.qep", package),
              "p.qep: package of 2 entries, 121 bytes: accepted\n"
              "  0  a.mp3  offset 116, 3 bytes: ok\n"
              "  1  B.QEL  offset 119, 2 bytes: ok (main courseware)\n");
    EXPECT_EQ(FormatPackageJson("p.qep", package),
              "{\"path\":\"p.qep\",\"verdict\":\"accepted\",\"entry_count\":2,\"total_size\":121,"
              "\"main\":\"B.QEL\",\"entries\":[{\"name\":\"a.mp3\",\"offset\":116,\"size\":3,"
              "\"verdict\":\"ok\"},{\"name\":\"B.QEL\",\"offset\":119,\"size\":2,\"verdict\":\"ok\"}]}");
}

TEST(QelinspectPackageFormat, AHostileNameIsShownEscapedWithItsVerdict) {
    PackagePlan plan = Lessons();
    plan.entries[0].name = "..\\\"\xff\n";
    const Package package = Read(qelgen::BuildPackage(plan));
    EXPECT_EQ(FormatPackageText("p.qep", package),
              "p.qep: package of 2 entries, 121 bytes: bad entry (an entry is refused)\n"
              "  0  ..\\\"\\xff\\x0a  offset 116, 3 bytes: bad name\n"
              "  1  B.QEL  offset 119, 2 bytes: ok\n");
    const std::string json = FormatPackageJson("p.qep", package);
    EXPECT_NE(json.find("\"main\":null"), std::string::npos) << json;
    EXPECT_NE(json.find("{\"name\":\"..\\\\\\\"\\u00ff\\u000a\",\"offset\":116,\"size\":3,\"verdict\":\"bad name\"}"),
              std::string::npos)
        << json;
}

// The exit status is 0 when the package is accepted. It is 1 for a wrong magic count ("bad
// header") or a missing file, and 2 when no path or two paths are given.
TEST(QelinspectPackageCommand, ExitsZeroForAnAcceptedPackageOneForARefusedOne) {
    testing::TempFolder temp;
    testing::WriteHostFile(temp.Path() / "good.qep", qelgen::BuildPackage(Lessons()).bytes);
    PackagePlan wrongMagic = Lessons();
    wrongMagic.magicCount = 3;
    testing::WriteHostFile(temp.Path() / "bad.qep", qelgen::BuildPackage(wrongMagic).bytes);
    const std::string good = "'" + (temp.Path() / "good.qep").string() + "'";

    const testing::CommandRun accepted = testing::Inspect("--json --package " + good);
    EXPECT_EQ(accepted.status, 0);
    EXPECT_NE(accepted.out.find("\"verdict\":\"accepted\""), std::string::npos) << accepted.out;
    const testing::CommandRun refused =
        testing::Inspect("--package '" + (temp.Path() / "bad.qep").string() + "'");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("bad header"), std::string::npos) << refused.out;
    EXPECT_EQ(testing::Inspect("--package '" + (temp.Path() / "gone.qep").string() + "'").status, 1);
    EXPECT_EQ(testing::Inspect("--package " + good + " " + good).status, 2);
    EXPECT_EQ(testing::Inspect("--package").status, 2);
}

}  // namespace
}  // namespace vane
