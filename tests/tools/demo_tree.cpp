/*
 * Places the demo library under root. When VANE_DEMO_TREE names a directory, it copies that tree
 * recursively, creating folders and overwriting files, but skipping a qel.cfg that already exists;
 * otherwise it writes the library afresh. Any filesystem error ends the walk and makes the result
 * false.
 */
#include "tests/tools/demo_tree.h"

#include <cstdlib>
#include <system_error>

#include "tools/qelgen/demo.h"

namespace vane::testing {

bool PlaceDemoTree(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    const char* written = std::getenv("VANE_DEMO_TREE");
    if (written == nullptr || !fs::is_directory(written)) return qelgen::WriteDemoTree(root);
    const fs::path from(written);
    std::error_code error;
    for (fs::recursive_directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        const fs::path to = root / fs::relative(it->path(), from, error);
        if (error) break;
        if (it->is_directory()) {
            fs::create_directories(to, error);
        } else {
            const bool settings = to.filename() == "qel.cfg";
            fs::copy_file(it->path(), to,
                          settings ? fs::copy_options::skip_existing : fs::copy_options::overwrite_existing, error);
        }
    }
    return !error;
}

}  // namespace vane::testing
