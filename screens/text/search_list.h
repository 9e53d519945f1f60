// The search list of the selection pop-up: the search that fills it.
#pragma once

#include <cstddef>
#include <string_view>

namespace vane {

struct AppContext;

// Searches the open text courseware for text (cut to 39 characters, which
// the text screen keeps for the next search) in the list's scope and lists
// up to 200 hits; with no hit the learner is told.
void RunSearch(AppContext& ctx, std::u16string_view text);

// Where a hit's row begins in its sentence, the match at character match:
// one character before it in the Chinese text, else at the start of the
// word the match begins in. Always inside the sentence.
std::size_t ShownStart(std::u16string_view sentence, std::size_t match, bool inText2);

}  // namespace vane
