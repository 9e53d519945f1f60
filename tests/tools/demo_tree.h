// The demo library on a test's device, without speaking it again.
#pragma once

#include <filesystem>

namespace vane::testing {

// Places the demo library under root as the demo writer does: the copy the
// test run wrote once (named by VANE_DEMO_TREE) when there is one, else
// written here. Its speech takes seconds, so a test that only needs the
// library takes the copy. A settings file already under root is kept, as
// the writer keeps it. False when a file could not be placed.
bool PlaceDemoTree(const std::filesystem::path& root);

}  // namespace vane::testing
