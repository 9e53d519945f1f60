// How a test reads a line break of Chinese text as a reader sees it: the
// character that ends one line and the one that starts the next.
#pragma once

#include <string_view>

#include "ui/text_layout_words.h"

namespace vane::testing {

// Whether a line ending with before, followed by one starting with after,
// parts what Chinese punctuation keeps together: a closing mark starts the
// line, an opening mark ends the one before, or an ellipsis or dash is split.
inline bool PartsChinesePunctuation(std::u16string_view before, std::u16string_view after) {
    constexpr std::u16string_view kOpening = u"（［｛〔〈《「『【〖“‘";
    constexpr std::u16string_view kTwoHalves = u"\u2026\u22EF\u2014\u2015";
    if (before.empty() || after.empty()) return false;
    return IsFullWidthClosing(after.front()) || kOpening.find(before.back()) != std::u16string_view::npos ||
           (after.front() == before.back() && kTwoHalves.find(after.front()) != std::u16string_view::npos);
}

}  // namespace vane::testing
