// Courseware paths: what a path names by its extension, the companion audio
// file beside a courseware, and the file name part of a device path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vane {

struct CourseRef;

enum PathKind : int { kNeitherPath = 0, kCoursewarePath = 1, kPackagePath = 2 };

// ".qel" (courseware) or ".qep" (package) in any letter case, with at least
// one character before the dot; anything else is neither.
int CourseFileKind(std::u16string_view path);

// For a kind-1 reference: replaces the last three path characters by letters
// and parks the old ones behind the terminator and the spare character; with
// empty letters puts the parked ones back. Other kinds, and paths too short
// or too long for the parking room, stay unchanged (false).
bool SwapPathExtension(CourseRef& ref, std::u16string_view letters);

// path with the three characters after its last dot replaced by extension;
// nullopt when the path does not end in a dot and three characters.
std::optional<std::u16string> WithExtension(std::u16string_view path, std::u16string_view extension);

// The characters after the last backslash; nullopt without a backslash.
std::optional<std::u16string_view> FileNameOf(std::u16string_view path);

}  // namespace vane
