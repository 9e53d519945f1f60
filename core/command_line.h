// The courseware named on the command line.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vane {

// Index of the first argument naming a courseware (".qel" at the end of the
// name, any letter case), else of the first naming a package (".qep").
std::optional<std::size_t> ExtractCoursewarePath(std::span<const std::u16string> arguments);

}  // namespace vane
