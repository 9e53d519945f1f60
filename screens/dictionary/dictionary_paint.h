// Painting the dictionary screen's views.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/device_context.h"

namespace vane {

struct AppContext;
struct DictionaryState;

// The entry view's lines: per contributing dictionary its headword, then its
// definitions, then a blank line.
std::vector<std::u16string> EntryLines(const DictionaryState& state);

// The title (the current dictionary's, or the book's) and the rows of the
// word list or the book with the cursor row marked, or the entries of the
// entry view: each contributing dictionary's headword and definitions.
void PaintDictionaryScreen(AppContext& ctx, gfx::DeviceContext& dc);

}  // namespace vane
