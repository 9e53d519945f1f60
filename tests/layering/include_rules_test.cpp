/*
 * Checks the include layering against the real tree at VANE_SOURCE_DIR, where any violation fails,
 * and against small trees written to temporary folders, where the expected violations are known.
 * Each small tree is made of files written by WriteFile and scanned with FindIncludeViolations and
 * TreeIncludeRules. The reports are then compared by file, line and include path.
 */
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/layering/include_rules.h"
#include "tests/temp_folder.h"

namespace vane::testing {
namespace {

// Each violation becomes its own non-fatal failure, so one run lists every break.
TEST(IncludeRules, NoSourceFileBreaksTheLayering) {
    // A renamed folder or file would leave its rules checking nothing.
    for (const std::string_view folder : {"base", "course", "ui", "library", "keypad"}) {
        const std::filesystem::path root = VANE_SOURCE_DIR;
        ASSERT_TRUE(std::filesystem::is_directory(root / folder)) << folder;
    }
    // The one rule aimed at a single file needs that file to exist as well.
    ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(VANE_SOURCE_DIR) / "core/app_context.h"));
    for (const IncludeViolation& v : FindIncludeViolations(VANE_SOURCE_DIR, TreeIncludeRules()))
        ADD_FAILURE() << v.file << ":" << v.line << " includes \"" << v.include << "\"";
}

// Missing parent folders are created first; the temporary stream is flushed and closed at the end
// of the statement.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Of five files only two break a rule: reader.cpp includes core/ from course/ on its indented
// second line, and ui/list.h includes screens/ from ui/. The screens file is under no rule,
// library/ may include core/, and notes.txt is neither .h nor .cpp, so it is never read.
TEST(IncludeRules, NamesTheFileLineAndIncludeOfEachBreak) {
    TempFolder tree;
    WriteFile(tree.Path() / "course/text/reader.cpp",
              "#include \"course/course_file.h\"\n  #include \"core/app_context.h\"\n");
    WriteFile(tree.Path() / "ui/list.h", "#include <vector>\n#include \"screens/text/text_screen.h\"\n");
    WriteFile(tree.Path() / "screens/text/lists.cpp", "#include \"screens/text/text_screen.h\"\n");
    WriteFile(tree.Path() / "library/open.cpp", "#include \"core/app_context.h\"\n");
    WriteFile(tree.Path() / "course/notes.txt", "#include \"screens/x.h\"\n");

    std::vector<IncludeViolation> found = FindIncludeViolations(tree.Path(), TreeIncludeRules());
    // Sorted by file, because directory iteration order is not fixed.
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

// Each rule of the tree against one source file of a small tree: the include
// on its third line either breaks the rule or is one the layering permits.
TEST(IncludeRules, EachRuleCatchesItsBreak) {
    struct Case {
        std::string_view name;
        std::string_view file;
        std::string_view include;
        bool breaks;
    };
    // Each folder's break is paired with a near miss: course/ may include base/ and ui/ but not
    // ui/selection_popup.h; base/ only base/ and the two platform interfaces; core/app_context.h
    // no screens/, though other core files may.
    const Case cases[] = {
        {"course_includes_core", "course/text/text_course.cpp", "core/settings.h", true},
        {"course_includes_library", "course/course_file.h", "library/course_library.h", true},
        {"course_includes_download", "course/exam/exam_paper.cpp", "download/page_cache.h", true},
        {"course_includes_screens", "course/drill/drill_lists.cpp", "screens/drill/drill_screen.h",
         true},
        {"course_includes_keypad", "course/course_file.cpp", "keypad/full_screen.h", true},
        {"course_includes_the_popup", "course/course_ref.cpp", "ui/selection_popup.h", true},
        {"course_includes_base", "course/course_file.cpp", "base/file_io.h", false},
        {"course_includes_the_kit", "course/text/text_chapter.cpp", "ui/text_layout.h", false},
        {"ui_includes_screens", "ui/dialog_base.cpp", "screens/text/text_screen.h", true},
        {"ui_includes_download", "ui/draw.h", "download/download_work.h", true},
        {"ui_includes_keypad", "ui/marquee.cpp", "keypad/caption_title.h", true},
        {"ui_includes_library", "ui/selection_popup.h", "library/course_library.h", false},
        {"library_includes_screens", "library/open_courseware.cpp", "screens/popup_kinds.h", true},
        {"library_includes_download", "library/course_index.h", "download/requests.h", true},
        {"library_includes_keypad", "library/course_library.cpp", "keypad/keypad_keys.h", true},
        {"library_includes_core", "library/course_library.cpp", "core/app_context.h", false},
        {"base_includes_core", "base/file_io.cpp", "core/app_context.h", true},
        {"base_includes_course", "base/text_convert.h", "course/utf16_text.h", true},
        {"base_includes_the_kit", "base/time_random.cpp", "ui/draw.h", true},
        {"base_includes_a_platform_host", "base/file_io.cpp", "platform/posix/posix_files.h",
         true},
        {"base_includes_the_tests", "base/pseudo_random.cpp", "tests/temp_folder.h", true},
        {"base_includes_base", "base/time_random.cpp", "base/pseudo_random.h", false},
        {"base_includes_the_file_interface", "base/file_io.cpp", "platform/files.h", false},
        {"base_includes_the_clock_interface", "base/time_random.cpp", "platform/clock.h", false},
        {"screens_include_anything", "screens/text/text_screen.cpp", "download/page_view.h",
         false},
        {"keypad_includes_screens", "keypad/caption_title.cpp", "screens/exam/exam_state.h",
         false},
        {"the_context_includes_a_screen", "core/app_context.h",
         "screens/dictionary/dictionary_screen.h", true},
        {"the_mode_switch_includes_screens", "core/mode_switch.cpp", "screens/drill/drill_screen.h",
         false},
    };
    // Each case gets a fresh temporary tree with one file, so no other case's file can add a
    // report.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tree;
        WriteFile(tree.Path() / c.file,
                  "#include <vector>\n\n#include \"" + std::string(c.include) + "\"\n");
        const std::vector<IncludeViolation> found =
            FindIncludeViolations(tree.Path(), TreeIncludeRules());
        if (!c.breaks) {
            EXPECT_TRUE(found.empty());
            continue;
        }
        // A fatal check, so found[0] below is only read when exactly one report came back.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].file, c.file);
        EXPECT_EQ(found[0].line, 3);
        EXPECT_EQ(found[0].include, c.include);
    }
}

}  // namespace
}  // namespace vane::testing
