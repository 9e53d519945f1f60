// The demo device tree that `make demo` starts the player on.
#pragma once

#include <filesystem>

namespace vane::qelgen {

// Writes the demo library under root/"My Documents"/"Verbanta", replacing
// the demo's own files and leaving everything else (the player's settings)
// alone. False when a file could not be written.
bool WriteDemoTree(const std::filesystem::path& root);
// Adds series of the demo's courseware to its folder, for the lists.
bool WriteDemoSeries(const std::filesystem::path& folder);

}  // namespace vane::qelgen
