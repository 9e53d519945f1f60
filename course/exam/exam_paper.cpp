// The exam's index and its papers, read with every count, size and offset
// checked against what holds it.
#include <algorithm>
#include <numeric>

#include "base/blocks.h"
#include "base/little_endian.h"
#include "course/course_file.h"
#include "course/course_header.h"
#include "course/course_record.h"
#include "course/exam/exam_course.h"

namespace vane {
namespace {

// The handheld's working fields before the copy of the index area, and those
// of the current paper before its marker array: the work area must hold them
// too.
constexpr std::uint64_t kExamWorkFields = 44;
constexpr std::uint64_t kPaperWorkFields = 56;
// A question record in the paper data holds a flag byte, a group byte and a little-endian 16-bit
// blank offset.
constexpr std::size_t kQuestionRecordBytes = 4;
// The work-area room each question takes. It is used only in the PaperFits sum.
constexpr std::size_t kQuestionEntryBytes = 20;
// Work-area bytes per passage marker and per picture placement.
constexpr std::size_t kMarkerBytes = 4;

// Bytes 16 to 19 of the 20-byte block are not read.
ExamState ParseExamState(std::span<const std::uint8_t> bytes) {
    ExamState state;
    state.currentPaper = ReadLe16(bytes, 0);
    state.paperCount = ReadLe16(bytes, 2);
    state.pictureCount = ReadLe16(bytes, 4);
    state.passageUnits = ReadLe16(bytes, 6);
    state.indexSize = ReadLe16(bytes, 8);
    state.titleBytes = ReadLe16(bytes, 10);
    state.firstPaperOffset = ReadLe32(bytes, 12);
    return state;
}

// Bytes 10 and 11 are skipped. firstLine at offset 0 is the field SaveExamAnswers overwrites in
// the saved copy.
PaperHeader ParsePaperHeader(std::span<const std::uint8_t> bytes) {
    PaperHeader header;
    header.firstLine = ReadLe16(bytes, 0);
    header.questionCount = ReadLe16(bytes, 2);
    header.textUnits = ReadLe16(bytes, 4);
    header.explanationIndex = ReadLe16(bytes, 6);
    header.directoryBytes = ReadLe16(bytes, 8);
    header.text1Chars = ReadLe16(bytes, 12);
    header.dataBytes = ReadLe16(bytes, 14);
    header.markerCount = ReadLe16(bytes, 16);
    header.placementCount = ReadLe16(bytes, 18);
    return header;
}

// Sizes the tables in ParseIndexArea's order: 8 bytes per picture, 2 per passage value and per
// paper size, the title bytes, then one title length per paper and one height per picture. For
// example, 2 pictures, 4 values, 3 papers and 40 title bytes give 16+8+6+40+3+2 = 75.
std::uint64_t IndexTablesBytes(const ExamState& s) {
    return 8u * s.pictureCount + 2u * s.passageUnits + 2u * s.paperCount + s.titleBytes +
           s.paperCount + s.pictureCount;
}

// Splits the index area into its tables.
void ParseIndexArea(ExamCourse& exam, std::span<const std::uint8_t> index, std::uint64_t courseBytes) {
    const ExamState& s = exam.state;
    std::size_t at = 0;
    // The reads below depend on the check LoadExamIndex made with IndexTablesBytes against the
    // index size.
    exam.pictures = ParseCoursePictures(index, s.pictureCount, courseBytes);
    at += kCoursePictureBytes * s.pictureCount;
    const auto units = [&](std::size_t count) {
        std::vector<std::uint16_t> values(count);
        for (std::uint16_t& value : values) {
            value = ReadLe16(index, at);
            at += 2;
        }
        return values;
    };
    exam.passages = units(s.passageUnits);
    exam.paperSizes = units(s.paperCount);
    // Titles are read as titleBytes / 2 UTF-16 units. With an odd byte count, the last byte is
    // skipped but not read.
    exam.titles = ReadUtf16(index, at, s.titleBytes / 2);
    at += s.titleBytes;
    exam.titleLengths.assign(index.begin() + static_cast<std::ptrdiff_t>(at),
                             index.begin() + static_cast<std::ptrdiff_t>(at + s.paperCount));
    at += s.paperCount;
    exam.pictureHeights.assign(index.begin() + static_cast<std::ptrdiff_t>(at),
                               index.begin() + static_cast<std::ptrdiff_t>(at + s.pictureCount));
}

// Text 1 takes two bytes per character in a wide encoding and one otherwise.
std::uint64_t TextBytes(const CourseFile& courseFile, std::uint64_t characters) {
    return IsWideCourseText(courseFile.header.encoding) ? 2 * characters : characters;
}

// The sizes of the paper's parts fit the paper and each other.
bool PaperFits(const ExamCourse& exam, const PaperHeader& h, std::uint16_t paperSize) {
    const std::uint64_t q = h.questionCount;
    // The question records, text table, points and directory must fit in dataBytes. Whatever
    // follows them is the layout stream.
    const std::uint64_t fixedData = kQuestionRecordBytes * q + 2u * h.textUnits + q + h.directoryBytes;
    // The header, answer bytes, paper data and text 1, in file order, must fit the paper's size
    // from the index.
    const std::uint64_t paperBytes =
        kPaperHeaderBytes + q + h.dataBytes + TextBytes(*exam.courseFile, h.text1Chars);
    // The work area must hold the working fields, the index copy, the paper fields, 4 bytes per
    // marker and placement, and one byte per question.
    const std::uint64_t need =
        kExamWorkFields + exam.state.indexSize + kPaperWorkFields +
        kMarkerBytes * (h.markerCount + h.placementCount) + q;
    // Rounds up to a multiple of 4: a need of 113 becomes 116.
    const std::uint64_t aligned = (need + 3) & ~std::uint64_t{3};
    // Adds 20 bytes per question entry, the data, two bytes per text 1 character whatever the
    // encoding, and one byte per placement.
    const std::uint64_t work = aligned + kQuestionEntryBytes * q + h.dataBytes +
                               2u * h.text1Chars + h.placementCount;
    return h.explanationIndex <= h.textUnits && fixedData <= h.dataBytes && paperBytes <= paperSize &&
           work <= exam.courseFile->WorkArea().size();
}

// Gives every question of a group the group's texts, which lie back to back
// in the text table from the explanation index on; false when the directory
// does not fit its bytes or its texts run past the table.
bool AssignExplanations(ExamCourse& exam, std::span<const std::uint8_t> directory) {
    // An empty directory gives no question any explanation.
    if (directory.empty()) return true;
    // The directory is one-byte fields: a group count, one text count per group, then one length
    // per text.
    const std::size_t groups = directory[0];
    if (1 + groups > directory.size()) return false;
    std::size_t lengthAt = 1 + groups;
    std::size_t textAt = exam.paper.explanationIndex;
    for (std::size_t g = 0; g < groups; ++g) {
        const std::size_t count = directory[1 + g];
        if (lengthAt + count > directory.size()) return false;
        std::vector<std::u16string_view> texts;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t length = directory[lengthAt + i];
            // Lengths count UTF-16 units, and texts follow each other from the explanation index.
            // A text reaching past textUnits refuses the whole directory.
            if (textAt + length > exam.paper.textUnits) return false;
            texts.push_back(std::u16string_view(exam.textTable).substr(textAt, length));
            textAt += length;
        }
        lengthAt += count;
        // Groups are 1 based, so a question with group 0, or with a group above the group count,
        // keeps no explanations.
        for (QuestionEntry& question : exam.questions)
            if (question.group == g + 1) question.explanations = texts;
        exam.explanationGroups.push_back(std::move(texts));
    }
    return true;
}

// Clears only the current paper. The index and courseFile stay, so another paper can be read
// without reloading.
void ForgetPaper(ExamCourse& exam) {
    exam.paperLoaded = false;
    exam.paperOffset = 0;
    exam.paper = {};
    exam.answers.clear();
    exam.questions.clear();
    exam.textTable.clear();
    exam.text1.clear();
    exam.points.clear();
    exam.explanationGroups.clear();
    exam.stream.clear();
    exam.markers.clear();
    exam.placements.clear();
}

// Also drops courseFile, so ReadExamPaper refuses until LoadExamIndex succeeds again.
void ForgetIndex(ExamCourse& exam) {
    ForgetPaper(exam);
    exam.courseFile = nullptr;
    exam.state = {};
    exam.pictures.clear();
    exam.passages.clear();
    exam.paperSizes.clear();
    exam.titles.clear();
    exam.titleLengths.clear();
    exam.pictureHeights.clear();
}

}  // namespace

bool LoadExamIndex(ExamCourse& exam, CourseFile& courseFile) {
    // Everything is cleared first, so a refused load leaves no file, no index and no paper.
    ForgetIndex(exam);
    std::array<std::uint8_t, kExamStateBytes> block{};
    if (!ReadCourseRecord(courseFile, kCourseHeaderSize, block)) return false;
    ExamState state = ParseExamState(block);
    const std::uint64_t courseBytes = CourseBytes(courseFile);
    // The index area starts right after the course header and the state block.
    const std::uint64_t indexAt = kCourseHeaderSize + kExamStateBytes;
    // Checks that the tables fit the declared index size, that the index lies inside the file, and
    // that the work area holds the working fields plus the index copy.
    if (IndexTablesBytes(state) > state.indexSize || indexAt + state.indexSize > courseBytes ||
        kExamWorkFields + state.indexSize > courseFile.WorkArea().size())
        return false;
    std::vector<std::uint8_t> index(state.indexSize);
    if (!ReadCourseRecord(courseFile, indexAt, index)) return false;
    // The state is stored before parsing because ParseIndexArea reads exam.state.
    exam.state = state;
    exam.courseFile = &courseFile;
    ParseIndexArea(exam, index, courseBytes);

    // Every paper lies inside the file, and every title inside the titles.
    std::uint64_t end = state.firstPaperOffset;
    // Papers lie back to back from firstPaperOffset. The sum is kept in 64 bits, so many large
    // papers cannot wrap past the file-size check.
    for (const std::uint16_t size : exam.paperSizes) end += size;
    const std::uint64_t titleChars = SumBytes(exam.titleLengths);
    // Title lengths count UTF-16 units, hence the doubling against titleBytes.
    if (end > courseBytes || 2 * titleChars > state.titleBytes) {
        ForgetIndex(exam);
        return false;
    }
    // A stored paper number past the papers opens the first paper.
    if (state.currentPaper >= state.paperCount) exam.state.currentPaper = 0;
    return true;
}

std::u16string_view PaperTitle(const ExamCourse& exam, std::uint16_t paper) {
    if (paper >= exam.titleLengths.size()) return {};
    // A title starts after all earlier titles: with lengths 5, 7 and 3, paper 2 starts at unit 12
    // and spans 3 units.
    const std::size_t at = SumBytes(std::span(exam.titleLengths).first(paper));
    return std::u16string_view(exam.titles).substr(at, exam.titleLengths[paper]);
}

bool ReadExamPaper(ExamCourse& exam, std::uint16_t paper) {
    ForgetPaper(exam);
    // currentPaper is set before any read, so a paper that then fails to load is still the one
    // CloseExam writes.
    if (!exam.courseFile || paper >= exam.state.paperCount) return false;
    CourseFile& courseFile = *exam.courseFile;
    exam.state.currentPaper = paper;
    // A paper's offset is firstPaperOffset plus the sizes of all earlier papers. The index load
    // checked this chain against the file size.
    const std::uint32_t offset = exam.state.firstPaperOffset +
                                 std::accumulate(exam.paperSizes.begin(),
                                                 exam.paperSizes.begin() + paper, std::uint32_t{0});
    // A paper smaller than its header is refused before anything is read.
    if (exam.paperSizes[paper] < kPaperHeaderBytes ||
        !ReadCourseRecord(courseFile, offset, exam.headerBytes))
        return false;
    const PaperHeader header = ParsePaperHeader(exam.headerBytes);
    if (!PaperFits(exam, header, exam.paperSizes[paper])) return false;

    const std::size_t q = header.questionCount;
    // The answer bytes, one per question, and the paper data are read as one record right after
    // the header.
    std::vector<std::uint8_t> answersAndData(q + header.dataBytes);
    if (!ReadCourseRecord(courseFile, offset + kPaperHeaderBytes, answersAndData)) return false;
    // Text 1 follows the paper data.
    exam.text1.assign(header.text1Chars, u'\0');
    if (ReadCourseText(courseFile, exam.text1, header.text1Chars) != header.text1Chars) return false;

    // The paper's fields are assigned only once every read has succeeded.
    exam.paperOffset = offset;
    exam.paper = header;
    exam.answers.assign(answersAndData.begin(), answersAndData.begin() + static_cast<std::ptrdiff_t>(q));
    const std::span<const std::uint8_t> data = std::span(answersAndData).subspan(q);
    exam.questions.resize(q);
    for (std::size_t i = 0; i < q; ++i) {
        QuestionEntry& question = exam.questions[i];
        question.record = data[kQuestionRecordBytes * i];
        question.group = data[kQuestionRecordBytes * i + 1];
        question.blankOffset = ReadLe16(data, kQuestionRecordBytes * i + 2);
    }
    std::size_t at = kQuestionRecordBytes * q;
    exam.textTable = ReadUtf16(data, at, header.textUnits);
    at += 2u * header.textUnits;
    exam.points.assign(data.begin() + static_cast<std::ptrdiff_t>(at),
                       data.begin() + static_cast<std::ptrdiff_t>(at + q));
    at += q;
    const std::span<const std::uint8_t> directory = data.subspan(at, header.directoryBytes);
    at += header.directoryBytes;
    // Everything after the directory, up to the end of the data, is the layout stream. PaperFits
    // made sure the fixed parts fit before it.
    exam.stream.assign(data.begin() + static_cast<std::ptrdiff_t>(at), data.end());
    // Explanations need the questions and the text table already in place. A bad directory forgets
    // the whole paper.
    if (!AssignExplanations(exam, directory)) {
        ForgetPaper(exam);
        return false;
    }
    exam.paperLoaded = true;
    return true;
}

}  // namespace vane
