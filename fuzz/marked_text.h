// Chinese text and phonetic transcriptions that put the wraps' rules to
// work, for the seeds and fixtures of the targets that lay them out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vane::fuzz {

// Paragraphs, each a run of ideographs longer than a line of the widest
// view behind marks: an opening mark, a digit and its closing mark at a
// paragraph's start and after text; quotations around a digit and a year; a
// book title; ellipses and dashes of both forms; every opening and closing
// mark; a run of dashes longer than a line; opening marks in a row.
std::vector<std::u16string> MarkedParagraphs();

// Transcriptions in the phonetic font's codes, each of more symbols than a
// line of the narrowest view holds: stress marks before syllables and
// length marks after vowels throughout, so that a line's cut has to move
// back over places where no line may end.
std::vector<std::uint8_t> LongTranscription();
std::vector<std::uint8_t> DenselyMarkedTranscription();

}  // namespace vane::fuzz
