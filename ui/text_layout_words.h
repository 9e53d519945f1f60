// Words as the text layout sees them: the separators that end a word, the
// measures word wrapping takes, the words of a line for marking, and the text
// routine of the search.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vane {

// Space, punctuation and digits (U+0020 - U+003F), U+005B - U+0060 and
// U+007B - U+007E. Everything else, control characters included, is a word
// character.
constexpr bool IsSeparator(char16_t c) {
    return (c >= 0x20 && c <= 0x3F) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}

// ASCII punctuation that closes what stands before it: a line never starts
// with it when it directly follows a word.
constexpr bool IsClosingPunctuation(char16_t c) {
    switch (c) {
    case u'.':
    case u',':
    case u';':
    case u':':
    case u'!':
    case u'?':
    case u')':
    case u']':
    case u'}':
    case u'\'':
    case u'"': return true;
    default: return false;
    }
}

// Closing marks of Chinese text (full-width forms, ideographic marks and the
// closing quotation marks it uses): no wrap starts a line with one that
// follows a character directly.
constexpr bool IsFullWidthClosing(char16_t c) {
    switch (c) {
    case u'\u3001':  // 、
    case u'\u3002':  // 。
    case u'\uFF0C':  // ，
    case u'\uFF0E':  // ．
    case u'\uFF1A':  // ：
    case u'\uFF1B':  // ；
    case u'\uFF1F':  // ？
    case u'\uFF01':  // ！
    case u'\uFF09':  // ）
    case u'\uFF3D':  // ］
    case u'\uFF5D':  // ｝
    case u'\u3009':  // 〉
    case u'\u300B':  // 》
    case u'\u300D':  // 」
    case u'\u300F':  // 』
    case u'\u3011':  // 】
    case u'\u3015':  // 〕
    case u'\u3017':  // 〗
    case u'\u2019':  // ’
    case u'\u201D': return true;  // ”
    default: return false;
    }
}

// Opening marks of Chinese text (full-width brackets and the opening
// quotation marks it uses): no wrap ends a line with one; it goes down with
// what it opens.
constexpr bool IsFullWidthOpening(char16_t c) {
    switch (c) {
    case u'\uFF08':  // （
    case u'\uFF3B':  // ［
    case u'\uFF5B':  // ｛
    case u'\uFF5F':  // ｟
    case u'\u3008':  // 〈
    case u'\u300A':  // 《
    case u'\u300C':  // 「
    case u'\u300E':  // 『
    case u'\u3010':  // 【
    case u'\u3014':  // 〔
    case u'\u3016':  // 〖
    case u'\u3018':  // 〘
    case u'\u301A':  // 〚
    case u'\u301D':  // 〝
    case u'\u2018':  // ‘
    case u'\u201C': return true;  // “
    default: return false;
    }
}

// A half of an ellipsis "……" or of a dash "——": the mark is two of the
// same character and is never broken inside.
constexpr bool IsHalfOfTwoPartMark(char16_t c) {
    return c == u'\u2026' || c == u'\u22EF' || c == u'\u2014' || c == u'\u2015';
}

// Whether a line may end before text[i] in Chinese text: not before a
// closing mark, not behind an opening mark, and not inside a run of the
// halves of ellipses or dashes. Always at the text's ends.
constexpr bool MayBreakChineseLineAt(std::u16string_view text, std::size_t i) {
    if (i == 0 || i >= text.size()) return true;
    const char16_t c = text[i];
    if (IsFullWidthClosing(c) || IsFullWidthOpening(text[i - 1])) return false;
    return !(IsHalfOfTwoPartMark(c) && text[i - 1] == c);
}

// Where a line cut before text[n] ends instead, so that it keeps the rules
// of Chinese line breaks: at the next place the rules allow when the text up
// to there fits (fits(end): whether text's first end characters fit on the
// line), else at the last such place before n, what lies between going
// down. 0 when that place is text's start on a line that already holds
// characters (lineHolds): the line closes. n when nothing needs to move, or
// nothing can (an empty line too narrow for what may not be broken).
template <class Fits>
constexpr std::size_t KeepChineseLineBreakRules(std::u16string_view text, std::size_t n, bool lineHolds,
                                                Fits&& fits) {
    if (MayBreakChineseLineAt(text, n)) return n;
    std::size_t end = n + 1;
    while (!MayBreakChineseLineAt(text, end)) ++end;
    if (fits(end)) return end;
    std::size_t start = n - 1;
    while (start > 0 && !MayBreakChineseLineAt(text, start)) --start;
    if (start > 0) return start;
    return lineHolds ? 0 : n;
}

// '_', the letter of a hidden word in a cloze text: word wrap takes a run of
// them for the word it hides, while word marking passes over it as any
// separator.
constexpr bool IsBlankLetter(char16_t c) { return c == u'_'; }

// A separator that word wrap may break at: every one but the blank letter.
constexpr bool BreaksWords(char16_t c) { return IsSeparator(c) && !IsBlankLetter(c); }

// A Chinese ideograph, which is a word of its own when words are marked.
constexpr bool IsIdeograph(char16_t c) {
    return (c >= 0x4E00 && c <= 0x9FA5) || (c >= 0xF900 && c <= 0xFA2D);
}

// Characters of the next word to word wrap, including the separators before
// it: a blank is a word, and an apostrophe followed by a word character
// belongs to the word.
std::size_t WordLength(std::u16string_view text);
// Characters of the whole words that the first est characters hold; when
// even the first word is longer, minus its length.
int FitWords(std::size_t est, std::u16string_view text);
// Whether a line ending before index would start the next one with
// punctuation that closes the word (or blank) in front of it.
constexpr bool ClosesWordAt(std::u16string_view text, std::size_t index) {
    return index > 0 && index < text.size() && IsClosingPunctuation(text[index]) &&
           !BreaksWords(text[index - 1]);
}
// Where to break text before index so that no word is cut: index itself
// when a separator stands there, else just after the last separator before
// it (position 0 is not looked at); -1 when there is none.
int BreakAtWordStart(std::u16string_view text, std::size_t index);

// A word of a line: start and length in characters from the line's start.
struct WordSpan {
    std::uint8_t start = 0;
    std::uint8_t length = 0;
};

// The words of one line of a view, and which of them is marked.
struct WordSpans {
    static constexpr std::size_t kCapacity = 40;
    std::uint8_t wordCount = 0;
    std::uint8_t selected = 0;
    std::uint8_t lineLength = 0;
    std::int32_t lineIndex = -1;  // -1: no line (word marking off)
    std::array<WordSpan, kCapacity> words{};
};

// Splits a line into at most words.size() words: runs of word characters
// between separators, each Chinese ideograph a word of its own. A line with
// no word at all is one word; a last word that is a lone line feed after
// others is dropped. Returns the word count.
std::size_t SplitWords(std::u16string_view text, std::span<WordSpan> words);

// Index of the first occurrence of pattern in text; -1 when there is none
// or the pattern is empty.
std::ptrdiff_t FindSubstring(std::u16string_view text, std::u16string_view pattern);

}  // namespace vane
