#include "tests/layering/include_rules.h"

#include <fstream>
#include <set>

namespace vane::testing {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool Matches(const IncludeRule& rule, std::string_view include) {
    return rule.include.ends_with('/') ? StartsWith(include, rule.include)
                                       : include == rule.include;
}

// Whether the rules refuse the include in file: a forbidding rule of its
// folder matches it, or its folder has allowing rules and none matches.
bool Refused(const std::vector<IncludeRule>& rules, std::string_view file,
             std::string_view include) {
    bool hasAllowing = false;
    bool isAllowed = false;
    for (const IncludeRule& rule : rules) {
        if (!StartsWith(file, rule.folder)) continue;
        if (!rule.allowed && Matches(rule, include)) return true;
        if (rule.allowed) {
            hasAllowing = true;
            isAllowed = isAllowed || Matches(rule, include);
        }
    }
    return hasAllowing && !isAllowed;
}

// The path inside #include "...", or empty for any other line.
std::string_view QuotedInclude(std::string_view line) {
    const std::size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string_view::npos || !StartsWith(line.substr(hash), "#include \"")) return {};
    const std::string_view rest = line.substr(hash + 10);
    const std::size_t close = rest.find('"');
    return close == std::string_view::npos ? std::string_view{} : rest.substr(0, close);
}

void ScanFile(const std::filesystem::path& root, const std::filesystem::path& path,
              const std::vector<IncludeRule>& rules, std::vector<IncludeViolation>& found) {
    const std::string file = path.lexically_relative(root).generic_string();
    std::ifstream in(path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string_view include = QuotedInclude(line);
        if (!include.empty() && Refused(rules, file, include))
            found.push_back({file, number, std::string(include)});
    }
}

}  // namespace

const std::vector<IncludeRule>& TreeIncludeRules() {
    static const std::vector<IncludeRule> rules = {
        // The ground: its own headers and the platform's file and clock
        // interfaces, nothing else of the tree.
        {"base/", "base/", true},
        {"base/", "platform/files.h", true},
        {"base/", "platform/clock.h", true},
        {"course/", "core/"},
        {"course/", "library/"},
        {"course/", "download/"},
        {"course/", "screens/"},
        {"course/", "keypad/"},
        {"course/", "ui/selection_popup.h"},
        {"ui/", "screens/"},
        {"ui/", "download/"},
        {"ui/", "keypad/"},
        {"library/", "screens/"},
        {"library/", "download/"},
        {"library/", "keypad/"},
        // Every layer above the stored formats includes the context: it
        // names the screens' objects without including a screen.
        {"core/app_context.h", "screens/"},
    };
    return rules;
}

std::vector<IncludeViolation> FindIncludeViolations(const std::filesystem::path& root,
                                                    const std::vector<IncludeRule>& rules) {
    std::set<std::string_view> folders;
    for (const IncludeRule& rule : rules) folders.insert(rule.folder);
    std::vector<IncludeViolation> found;
    for (const std::string_view folder : folders) {
        // A rule may name a single file in place of a folder.
        if (std::filesystem::is_regular_file(root / folder)) {
            ScanFile(root, root / folder, rules, found);
            continue;
        }
        if (!std::filesystem::is_directory(root / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::filesystem::path& path = entry.path();
            if (entry.is_regular_file() && (path.extension() == ".h" || path.extension() == ".cpp"))
                ScanFile(root, path, rules, found);
        }
    }
    return found;
}

}  // namespace vane::testing
