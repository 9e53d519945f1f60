// The search list of the selection pop-up: the search that fills it.
#pragma once

#include <string_view>

namespace vane {

struct AppContext;

// Searches the open text courseware for text and lists the hits.
void RunSearch(AppContext& ctx, std::u16string_view text);

}  // namespace vane
