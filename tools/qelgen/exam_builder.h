// Exam courseware bodies: the state block, the index area (pictures, passage
// table, paper sizes, titles, picture heights) and the papers, each with its
// answers, question records, text table, points, explanation directory,
// layout op codes and foreign text, written from the format tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/qelgen/byte_writer.h"

namespace vane::qelgen {

// A paper's layout stream, op by op; it counts the passage markers and
// picture placements it makes.
class ExamStream {
public:
    // Runs of text 1 (op 1) or text 2 (op 2): at most 255 runs of at most
    // 255 characters each.
    ExamStream& Text1(const std::vector<std::uint8_t>& lengths);
    ExamStream& Text2(const std::vector<std::uint8_t>& lengths);
    // Op 3, or op 4 for pictures above 255.
    ExamStream& Picture(unsigned picture);
    // Op 5, or op 6 for passages above 255: the index of the passage's first
    // value in the passage table.
    ExamStream& Passage(unsigned firstValue);
    ExamStream& NoPassage();       // op 7
    ExamStream& KeepLinesOpen();   // op 8
    ExamStream& CloseLines();      // op 9
    ExamStream& End();             // op 0
    ExamStream& Raw(std::uint8_t byte);

    const Bytes& Ops() const { return ops_; }
    std::uint16_t Markers() const { return markers_; }
    std::uint16_t Placements() const { return placements_; }

private:
    ExamStream& Runs(std::uint8_t op, const std::vector<std::uint8_t>& lengths);
    Bytes ops_;
    std::uint16_t markers_ = 0;
    std::uint16_t placements_ = 0;
};

struct ExamQuestionPlan {
    bool blankInText2 = false;
    bool choice = true;       // A to D; otherwise true or false
    std::uint8_t right = 1;   // 1 to 4; 1 true, 2 false
    std::uint8_t group = 0;   // explanation group, 1 based; 0 none
    std::uint16_t blankOffset = 0;
    std::uint8_t answer = 0;  // the stored answer
    std::uint8_t points = 1;
};

struct ExamPaperPlan {
    std::u16string title;
    std::uint16_t firstLine = 0;
    std::u16string text1;  // in the course encoding
    std::u16string text2;
    std::vector<std::vector<std::u16string>> explanationGroups;
    std::vector<ExamQuestionPlan> questions;
    ExamStream stream;
    // What the header announces; by default what the stream makes.
    std::optional<std::uint16_t> markerCount;
    std::optional<std::uint16_t> placementCount;
};

struct ExamPicturePlan {
    Bytes data;
    std::uint8_t height = 0;  // pixels
};

struct ExamPlan {
    std::uint16_t currentPaper = 0;
    std::vector<ExamPicturePlan> pictures;
    std::vector<std::uint16_t> passages;  // the passage table: start, end, ... in 100 ms
    std::vector<ExamPaperPlan> papers;
};

// Writes an exam body at body offset 0. Marks: "exam_state",
// "current_paper", "paper_count", "picture_count", "passage_units",
// "index_size", "title_bytes", "first_paper", "index", "paper_sizes",
// "titles", "title_lengths", "picture_heights", "index_end", and per paper N
// "paper_N" (its header), "paper_N_questions", "paper_N_text_units",
// "paper_N_directory_bytes", "paper_N_text1_chars", "paper_N_data_bytes",
// "paper_N_markers", "paper_N_placements", "paper_N_answers",
// "paper_N_data", "paper_N_directory", "paper_N_stream", "paper_N_text1" and
// "paper_N_end"; "picture_N" for each picture's data.
void WriteExamBody(ByteWriter& out, const ExamPlan& plan);

}  // namespace vane::qelgen
