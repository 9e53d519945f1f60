// The drill's word window: the records of a run of words read from the file
// into the window buffer in one piece.
#pragma once

#include <cstdint>

namespace vane {

struct DrillCourse;
struct DrillWord;

// Brings the word's record into the window, reading the file when it lies
// outside; false when it cannot be (a damaged length, or too little room).
bool BringIntoWindow(DrillCourse& drill, std::uint16_t index);
// Fills word from the record of a word inside the window; false when the
// word is outside it or its texts do not fit its record.
bool ReadWindowWord(const DrillCourse& drill, std::uint16_t index, DrillWord& word);

}  // namespace vane
