// The layering of the source folders, checked by scanning the include lines
// of every source file: what a folder may not include, and for the folders
// at the bottom, the only project headers they may include.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vane::testing {

struct IncludeRule {
    std::string_view folder;   // files below it, e.g. "course/"
    std::string_view include;  // an include path, or a folder ending in '/'
    // A forbidding rule: an include that matches breaks it. An allowing rule:
    // a folder with any allowing rules may include only what one of them
    // matches.
    bool allowed = false;
};

// The rules of the tree: the ground includes nothing of the program; the
// stored formats know no application object, pop-up, library, download,
// screen or keypad shell; the kit and the library know no screen, download
// or keypad shell, nor does the application object that every layer above
// the formats includes.
const std::vector<IncludeRule>& TreeIncludeRules();

struct IncludeViolation {
    std::string file;     // relative to the root
    int line = 0;
    std::string include;  // the included path
};

// Every #include "..." line of the .h and .cpp files below root that the
// rules refuse.
std::vector<IncludeViolation> FindIncludeViolations(const std::filesystem::path& root,
                                                    const std::vector<IncludeRule>& rules);

}  // namespace vane::testing
