/*
 * Writes a word-drill body in one pass. It writes the four position words, then a flags word and
 * the word count, then offsets to the progress block and the records. A picture table of offset
 * and length pairs follows, then the progress block (start minute, one state byte and one review
 * word per word), the word records and finally the picture data. Every offset and length is
 * written against a named mark that ByteWriter resolves, so the marks set here must match the
 * names asked for. Counts that do not fit their fields abort the tool.
 */
#include "tools/qelgen/drill_builder.h"

#include <cstdio>
#include <cstdlib>

namespace vane::qelgen {
namespace {

// Bit 15 of the flags word; the low 15 bits hold the picture count, which is why WriteDrillBody
// allows at most 0x7FFF pictures.
constexpr std::uint16_t kInitialised = 0x8000;
// A notes payload: a 16-bit count, 6 reserved bytes, then the characters.
constexpr std::size_t kNotesReserved = 6;

// Each text length is stored in one byte as a count of UTF-16 code units, so 255 is the limit.
std::uint8_t Count(std::size_t count, const char* what) {
    if (count > 255) {
        std::fprintf(stderr, "qelgen: a drill word's %s holds at most 255\n", what);
        std::abort();
    }
    return static_cast<std::uint8_t>(count);
}

// Name("record_", 3, "_end") gives "record_3_end".
std::string Name(const char* prefix, std::size_t index, const char* suffix = "") {
    return prefix + std::to_string(index) + suffix;
}

// The record opens with its own length, the distance from record_N to record_N_end, so a notes
// sub-block counts toward it. The length bytes come in one order and the texts in another:
// headword, explanation, both translations, both examples, then the phonetic bytes.
void WriteRecord(ByteWriter& out, const DrillWordPlan& word, std::size_t index) {
    const std::string start = Name("record_", index);
    out.Mark(start);
    out.Distance16(start, Name("record_", index, "_end"));
    out.U16(word.picture);
    out.U8(Count(word.headword.size(), "headword"));
    out.U8(Count(word.phonetic.size(), "phonetic transcription"));
    out.U8(Count(word.explanation.size(), "explanation"));
    out.U8(0);
    out.U8(Count(word.example1.size(), "first example"));
    out.U8(Count(word.translation1.size(), "first translation"));
    out.U8(Count(word.example2.size(), "second example"));
    out.U8(Count(word.translation2.size(), "second translation"));
    out.Utf16(word.headword);
    out.Utf16(word.explanation);
    out.Utf16(word.translation1);
    out.Utf16(word.translation2);
    out.Utf16(word.example1);
    out.Utf16(word.example2);
    out.Raw(word.phonetic);
    // A word without notes writes no sub-block and no notes_N mark.
    if (word.notes) {
        ByteWriter payload;
        payload.U16(static_cast<std::uint16_t>(word.notes->size()));
        payload.Zeros(kNotesReserved);
        payload.Utf16(*word.notes);
        out.Mark(Name("notes_", index));
        SubBlock(out, payload.Finish().bytes);
    }
    out.Mark(Name("record_", index, "_end"));
}

}  // namespace

void WriteDrillBody(ByteWriter& out, const DrillPlan& plan) {
    const std::size_t n = plan.words.size();
    // Word counts go into a 16-bit field, and picture counts share the flags word with bit 15.
    if (n > 0xFFFF || plan.pictures.size() > 0x7FFF) {
        std::fprintf(stderr, "qelgen: too many drill words or pictures\n");
        std::abort();
    }
    out.Mark("drill_state");
    for (const std::uint16_t position : plan.positions) out.U16(position);
    out.Mark("drill_flags");
    // Initialised with 3 pictures, the flags word is 0x8003.
    out.U16(static_cast<std::uint16_t>((plan.initialised ? kInitialised : 0) | plan.pictures.size()));
    out.Mark("word_count");
    out.U16(static_cast<std::uint16_t>(n));
    out.U32(0);
    out.Offset32("progress", OffsetFrom::Base);
    out.Offset32("records", OffsetFrom::Base);
    out.U32(0);

    out.Mark("picture_table");
    // Each table row is the picture's offset from the base followed by its length in bytes.
    for (std::size_t i = 0; i < plan.pictures.size(); ++i) {
        out.Offset32(Name("picture_", i), OffsetFrom::Base);
        out.Distance32(Name("picture_", i), Name("picture_", i, "_end"));
    }

    out.Mark("progress");
    out.U32(plan.startMinute);
    out.Mark("states");
    // The state bytes and the review words are two parallel arrays, each in word order.
    for (const DrillWordPlan& word : plan.words) out.U8(word.state);
    out.Mark("reviews");
    for (const DrillWordPlan& word : plan.words) out.U32(word.review);

    out.Mark("records");
    for (std::size_t i = 0; i < n; ++i) WriteRecord(out, plan.words[i], i);

    // The picture data comes after every record, so it adds to no record's length.
    for (std::size_t i = 0; i < plan.pictures.size(); ++i) {
        out.Mark(Name("picture_", i));
        out.Raw(plan.pictures[i]);
        out.Mark(Name("picture_", i, "_end"));
    }
}

}  // namespace vane::qelgen
