/*
 * Finds word boundaries in a line of text. WordLength, FitWords and BreakAtWordStart give the
 * measures that word wrapping uses, and those keep '_' inside a word. SplitWords marks the words
 * of a line for selection; there '_' separates and each ideograph is a word of its own.
 * FindSubstring serves the search.
 */
#include "ui/text_layout_words.h"

namespace vane {
namespace {

// Lines and words are counted in bytes: longer texts are looked at up to here.
constexpr std::size_t kMaxLineText = 255;

// An apostrophe followed by a word character belongs to the word; what
// separates is isSeparator's.
template <bool (*isSeparator)(char16_t)>
bool ContinuesWord(std::u16string_view text, std::size_t i) {
    const char16_t c = text[i];
    if (!isSeparator(c)) return true;
    return c == u'\'' && i + 1 < text.size() && !isSeparator(text[i + 1]);
}

}  // namespace

// Example: for u"  don't go" the first loop passes the two spaces. The second takes d, o, n, the
// apostrophe (a t follows it) and t, then stops at the space, giving 7.
std::size_t WordLength(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && BreaksWords(text[i])) ++i;
    while (i < text.size() && ContinuesWord<BreaksWords>(text, i)) ++i;
    return i;
}

int FitWords(std::size_t est, std::u16string_view text) {
    if (est >= text.size()) return static_cast<int>(text.size());
    std::size_t sum = 0;
    // Each WordLength here is at least 1, since sum < est < text.size() leaves text to read, so
    // the loop ends. Example: u"ab cd ef" with est 4 sums 2, then 2 + 3 = 5 passes 4, so 2 is
    // returned; with est 5 it returns 5.
    for (;;) {
        const std::size_t length = WordLength(text.substr(sum));
        if (sum + length == est) return static_cast<int>(est);
        if (sum + length > est) return sum == 0 ? -static_cast<int>(length) : static_cast<int>(sum);
        sum += length;
    }
}

int BreakAtWordStart(std::u16string_view text, std::size_t index) {
    if (index >= text.size() || IsSeparator(text[index])) return static_cast<int>(index);
    for (std::size_t p = index; p-- > 1;)
        if (IsSeparator(text[p])) return static_cast<int>(p + 1);
    return -1;
}

std::size_t SplitWords(std::u16string_view text, std::span<WordSpan> words) {
    if (words.empty()) return 0;
    text = text.substr(0, kMaxLineText);
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size() && count < words.size()) {
        while (i < text.size() && IsSeparator(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && ContinuesWord<IsSeparator>(text, i)) {
            // An ideograph ends the word before it and is a word of its own.
            if (IsIdeograph(text[i])) {
                if (i == start) ++i;
                break;
            }
            ++i;
        }
        if (i > start)
            words[count++] = {static_cast<std::uint8_t>(start),
                              static_cast<std::uint8_t>(i - start)};
    }
    if (count == 0) {
        words[0] = {0, static_cast<std::uint8_t>(text.size())};
        return 1;
    }
    const WordSpan last = words[count - 1];
    if (count > 1 && last.length == 1 && text[last.start] == u'\n') --count;
    return count;
}

std::ptrdiff_t FindSubstring(std::u16string_view text, std::u16string_view pattern) {
    if (pattern.empty()) return -1;
    const std::size_t at = text.find(pattern);
    return at == std::u16string_view::npos ? -1 : static_cast<std::ptrdiff_t>(at);
}

}  // namespace vane
