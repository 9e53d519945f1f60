// The program's own work folders: made when missing, emptied for a new
// session.
#pragma once

#include <string_view>

namespace vane {

struct AppContext;

// Prepares one of the program's own work folders: a folder whose last
// component is "qelnet", below "\My Documents", "\Storage" or a storage card
// ("\Storage Card", "\Storage Card2", ...); any other path is refused (false).
// No step of the path below the mapped root may be a symbolic link: such a
// path is refused and nothing is touched.
// create: makes the folder when it is missing (true when it exists after).
// !create: deletes every file directly in the folder, links as links; its
// sub-folders stay, and so does a file that cannot be deleted (true when
// every file went), and the file named keep (letter case aside).
bool PrepareFolder(AppContext& ctx, std::u16string_view folder, bool create,
                   std::u16string_view keep = {});

}  // namespace vane
