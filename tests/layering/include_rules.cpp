#include "tests/layering/include_rules.h"

#include <fstream>
#include <set>

namespace vane::testing {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool Forbids(const IncludeRule& rule, std::string_view file, std::string_view include) {
    if (!StartsWith(file, rule.folder)) return false;
    return rule.forbidden.ends_with('/') ? StartsWith(include, rule.forbidden)
                                         : include == rule.forbidden;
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
        if (include.empty()) continue;
        for (const IncludeRule& rule : rules) {
            if (Forbids(rule, file, include)) {
                found.push_back({file, number, std::string(include)});
                break;
            }
        }
    }
}

}  // namespace

const std::vector<IncludeRule>& TreeIncludeRules() {
    static const std::vector<IncludeRule> rules = {
        {"course/", "core/app_context.h"},
        {"course/", "ui/selection_popup.h"},
        {"course/", "library/"},
        {"course/", "screens/"},
        {"ui/", "screens/"},
    };
    return rules;
}

std::vector<IncludeViolation> FindIncludeViolations(const std::filesystem::path& root,
                                                    const std::vector<IncludeRule>& rules) {
    std::set<std::string_view> folders;
    for (const IncludeRule& rule : rules) folders.insert(rule.folder);
    std::vector<IncludeViolation> found;
    for (const std::string_view folder : folders) {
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
