#include "core/command_line.h"

#include "core/text_convert.h"

namespace vane {
namespace {

bool EndsWithExtension(std::u16string_view name, std::u16string_view extension) {
    return name.size() > extension.size() &&
           EqualIgnoringAsciiCase(name.substr(name.size() - extension.size()), extension);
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
