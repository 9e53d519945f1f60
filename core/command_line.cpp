#include "core/command_line.h"

namespace vane {
namespace {

bool EndsWithExtension(std::u16string_view name, std::u16string_view extension) {
    if (name.size() <= extension.size()) return false;
    const std::u16string_view tail = name.substr(name.size() - extension.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        char16_t c = tail[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != extension[i]) return false;
    }
    return true;
}

std::optional<std::size_t> FirstWithExtension(std::span<const std::u16string> arguments,
                                              std::u16string_view extension) {
    for (std::size_t i = 0; i < arguments.size(); ++i)
        if (EndsWithExtension(arguments[i], extension)) return i;
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> ExtractCoursewarePath(std::span<const std::u16string> arguments) {
    if (auto courseware = FirstWithExtension(arguments, u".qel")) return courseware;
    return FirstWithExtension(arguments, u".qep");
}

}  // namespace vane
