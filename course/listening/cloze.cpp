/*
 * Makes a cloze copy of a sentence: it splits the first 255 characters into words and overwrites
 * the longest ones with underscores in the caller's buffer.
 */
#include "course/listening/cloze.h"

#include <algorithm>
#include <array>

#include "ui/text_layout_words.h"

namespace vane {

std::u16string_view HideClozeWords(std::u16string_view sentence, std::span<char16_t> buffer,
                                   int percent) {
    if (percent <= 0 || sentence.empty() || buffer.size() < sentence.size()) return sentence;
    // Word spans count in bytes: a sentence record holds at most 255 characters.
    const std::u16string_view words = sentence.substr(0, 255);
    std::array<WordSpan, kMostClozeWords> spans{};
    const std::size_t count = SplitWords(words, spans);
    // The count is truncated: 30 percent of 5 words is 1, and of 3 words is 0, which the lines
    // below raise to 1.
    std::size_t hide = static_cast<std::size_t>(percent) * count / 100;
    if (hide == 0) {
        if (count < 3) return sentence;
        hide = 1;
    }
    hide = std::min(hide, count);
    std::copy(sentence.begin(), sentence.end(), buffer.begin());
    std::array<bool, kMostClozeWords> hidden{};
    for (; hide > 0; --hide) {
        std::size_t longest = count;
        for (std::size_t i = 0; i < count; ++i) {
            // The strict comparison keeps the earlier of equally long words.
            if (!hidden[i] && (longest == count || spans[i].length > spans[longest].length))
                longest = i;
        }
        hidden[longest] = true;
        // Only the chosen word's characters change. The copy keeps the sentence's full length,
        // even past the 255 characters considered.
        std::fill_n(buffer.begin() + spans[longest].start, spans[longest].length, u'_');
    }
    return {buffer.data(), sentence.size()};
}

}  // namespace vane
