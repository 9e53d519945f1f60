// Word-drill courseware bodies: the state block, the picture table, the
// progress (a state byte and a review word per word) and the word records,
// written from the format tables. Drills can be written uninitialised or with
// chosen states, review words and start minute, to drive schedule tests.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/qelgen/byte_writer.h"

namespace vane::qelgen {

struct DrillWordPlan {
    std::u16string headword;
    Bytes phonetic;  // codes of the phonetic font
    std::u16string explanation;
    std::u16string example1;
    std::u16string translation1;
    std::u16string example2;  // empty: one example only
    std::u16string translation2;
    std::optional<std::u16string> notes;  // written as a tagged sub-block
    std::uint16_t picture = 0xFFFF;       // a picture index; none when not below the count
    std::uint8_t state = 0x10;            // the progress byte (0x10: new)
    std::uint32_t review = 0;             // base minute << 4 | stage; 0 never learned
};

struct DrillPlan {
    std::vector<DrillWordPlan> words;
    std::vector<Bytes> pictures;  // stored behind the records
    bool initialised = false;     // flags bit 15
    std::uint32_t startMinute = 0;
    std::array<std::uint16_t, 4> positions{};  // all words, learn, review, notes
};

// Writes a drill body at body offset 0. Texts are UTF-16 whatever the
// course encoding. Marks: "drill_state", "drill_flags", "word_count",
// "picture_table", "progress", "states", "reviews", "records", "record_N"
// for each word N (its length field) with "record_N_end", "notes_N" for a
// word with notes, and "picture_N" for each picture's data.
void WriteDrillBody(ByteWriter& out, const DrillPlan& plan);

}  // namespace vane::qelgen
