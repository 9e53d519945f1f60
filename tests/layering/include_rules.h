// The layering of the source folders, checked by scanning the include lines
// of every source file: what a folder may not include.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vane::testing {

struct IncludeRule {
    std::string_view folder;     // files below it, e.g. "course/"
    std::string_view forbidden;  // an include path, or a folder ending in '/'
};

// The rules of the tree: the stored formats know no application object,
// pop-up, library or screen; the kit knows no screen.
const std::vector<IncludeRule>& TreeIncludeRules();

struct IncludeViolation {
    std::string file;     // relative to the root
    int line = 0;
    std::string include;  // the included path
};

// Every #include "..." line of the .h and .cpp files below root that a rule forbids.
std::vector<IncludeViolation> FindIncludeViolations(const std::filesystem::path& root,
                                                    const std::vector<IncludeRule>& rules);

}  // namespace vane::testing
