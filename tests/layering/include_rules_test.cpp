#include <fstream>

#include <gtest/gtest.h>

#include "tests/layering/include_rules.h"
#include "tests/temp_folder.h"

namespace vane::testing {
namespace {

TEST(IncludeRules, NoSourceFileBreaksTheLayering) {
    for (const std::string_view folder : {"course", "ui"}) {
        const std::filesystem::path root = VANE_SOURCE_DIR;
        ASSERT_TRUE(std::filesystem::is_directory(root / folder)) << folder;
    }
    for (const IncludeViolation& v : FindIncludeViolations(VANE_SOURCE_DIR, TreeIncludeRules()))
        ADD_FAILURE() << v.file << ":" << v.line << " includes \"" << v.include << "\"";
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(IncludeRules, NamesTheFileLineAndIncludeOfEachBreak) {
    TempFolder tree;
    WriteFile(tree.Path() / "course/text/reader.cpp",
              "#include \"course/course_file.h\"\n  #include \"core/app_context.h\"\n");
    WriteFile(tree.Path() / "ui/list.h", "#include <vector>\n#include \"screens/text/text_screen.h\"\n");
    WriteFile(tree.Path() / "screens/text/lists.cpp", "#include \"screens/text/text_screen.h\"\n");
    WriteFile(tree.Path() / "library/open.cpp", "#include \"core/app_context.h\"\n");
    WriteFile(tree.Path() / "course/notes.txt", "#include \"screens/x.h\"\n");

    std::vector<IncludeViolation> found = FindIncludeViolations(tree.Path(), TreeIncludeRules());
    std::sort(found.begin(), found.end(),
              [](const IncludeViolation& a, const IncludeViolation& b) { return a.file < b.file; });
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].file, "course/text/reader.cpp");
    EXPECT_EQ(found[0].line, 2);
    EXPECT_EQ(found[0].include, "core/app_context.h");
    EXPECT_EQ(found[1].file, "ui/list.h");
    EXPECT_EQ(found[1].line, 2);
    EXPECT_EQ(found[1].include, "screens/text/text_screen.h");
}

}  // namespace
}  // namespace vane::testing
