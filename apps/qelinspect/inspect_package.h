// A package's header facts and entries with the package reader's verdicts,
// printed as text or as one JSON object.
#pragma once

#include <string>

#include "course/package_file.h"

namespace vane {

// The verdict, entry count, total size, main courseware and each entry's
// name, offset, size and verdict.
std::string FormatPackageText(const std::string& path, const Package& package);
// path, verdict, entry_count, total_size, main (the main courseware's name,
// or null) and entries (name, offset, size, verdict); names are escaped
// byte by byte, so any name stays valid JSON.
std::string FormatPackageJson(const std::string& path, const Package& package);

}  // namespace vane
