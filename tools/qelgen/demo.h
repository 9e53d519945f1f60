// The demo device tree that `make demo` starts the player on.
#pragma once

#include <filesystem>

#include "tools/qelgen/byte_writer.h"

namespace vane::qelgen {

// Writes the demo library under root/"My Documents"/"Verbanta" and the demo
// package root/"lessons.qep", replacing the demo's own files and leaving
// everything else (the player's settings) alone. False when a file could not
// be written.
bool WriteDemoTree(const std::filesystem::path& root);
// Adds series of the demo's courseware to its folder, for the lists.
bool WriteDemoSeries(const std::filesystem::path& folder);

// Writes a package at path: a listening courseware with its audio and a
// reading courseware, to be opened into the demo library.
bool WriteDemoPackage(const std::filesystem::path& path);

// Writes bytes to a file, replacing it; false when not all were written.
bool WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes);

}  // namespace vane::qelgen
