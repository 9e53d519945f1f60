// The cloze version of a sentence: its longest words replaced by underscores.
#pragma once

#include <span>
#include <string_view>

namespace vane {

// The words considered: the first 100 of the sentence, split as the text
// view splits a line.
constexpr std::size_t kMostClozeWords = 100;

// Hides percent of the sentence's words, truncated, but at least one word in
// a sentence of three words or more: the longest not yet hidden each time,
// the earlier of equally long ones first, each of its characters replaced by
// '_'. Returns the sentence itself when nothing is hidden (percent 0, no
// characters, no word to hide, or a buffer too small for the copy), else the
// copy in buffer.
std::u16string_view HideClozeWords(std::u16string_view sentence, std::span<char16_t> buffer,
                                   int percent);

}  // namespace vane
