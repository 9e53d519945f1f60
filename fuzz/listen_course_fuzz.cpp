// Listening course data over arbitrary bytes, in both layouts: load the state
// block and the index, walk the sentences forwards, back and by steps, read
// times, chapters and pictures, measure timed words, make cloze texts and
// close. A text or timed word outside its record, a chapter start beyond the
// sentences or a title outside the index is a finding.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "course/course_file.h"
#include "course/listening/cloze.h"
#include "course/listening/listen_course.h"
#include "fuzz/byte_file.h"
#include "fuzz/fuzz_device.h"
#include "ui/text_painter.h"

namespace {

// Sentences walked one by one; beyond them only a few far jumps.
constexpr std::uint32_t kWalked = 200;

// Texts are UTF-16 views, so their byte length is twice their size. A 5-character text at record
// offset 10 needs a record of at least 20 bytes. An empty text passes anywhere.
bool Inside(std::u16string_view text, std::span<const std::uint8_t> bytes) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(text.data());
    return text.empty() ||
           (begin >= bytes.data() && begin + 2 * text.size() <= bytes.data() + bytes.size());
}

// Checks the current sentence. Its texts must lie in the record buffer, and its timed words within
// the timed text. Measuring the timed words and making two cloze texts must not go wrong. The
// sentence's own index must have times.
void CheckSentence(vane::ListenCourse& course, vane::TextPainter& painter) {
    const vane::ListenSentence& s = course.sentence;
    const std::span<const std::uint8_t> record = course.recordBuffer;
    if (!Inside(s.text, record) || !Inside(s.translation, record) || !Inside(s.notes, record))
        vane::fuzz::Fail("a text outside its record");
    const std::u16string_view timed = vane::TimedText(course);
    for (const vane::TimedWord& word : s.timedWords) {
        // A word starting at 8 with length 3 needs a timed text of at least 11 characters.
        if (word.first + word.length > timed.size()) vane::fuzz::Fail("a timed word outside its text");
    }
    vane::MeasureTimedWords(course, painter);
    std::array<char16_t, 512> cloze{};
    // Hiding words may only replace characters, so the result must keep the text's length at both
    // 10 and 50 percent.
    for (const int percent : {10, 50}) {
        if (vane::HideClozeWords(s.text, cloze, percent).size() != s.text.size())
            vane::fuzz::Fail("a cloze text of another length");
    }
    vane::AudioRange range;
    if (!vane::GetSentenceTimes(course, s.index, range)) vane::fuzz::Fail("no times for the current sentence");
}

// Bytes that do not load as a course file or a listening course end the pass quietly; only the
// checks below are findings.
void ReadListening(std::span<const std::uint8_t> bytes, bool embedded, vane::TextPainter& painter) {
    std::unique_ptr<vane::CourseFile> courseFile;
    if (vane::LoadCourseFile(std::make_unique<vane::fuzz::ByteFile>(bytes), embedded, courseFile,
                             vane::AllocateHeapBlock) != vane::kCourseLoaded)
        return;
    vane::ListenCourse course;
    if (!vane::LoadListenCourse(*courseFile, course)) return;
    const vane::ListenState& state = course.state;
    // A non-empty chapter title must point into the titles store. Each chapter's start must be a
    // sentence index below the count whenever there are sentences.
    for (std::size_t c = 0; c < state.chapterCount; ++c) {
        if (!vane::ListenChapterTitle(course, c).empty() &&
            !Inside(vane::ListenChapterTitle(course, c),
                    {reinterpret_cast<const std::uint8_t*>(course.chapterTitles.data()), 2 * course.chapterTitles.size()}))
            vane::fuzz::Fail("a chapter title outside the titles");
        if (state.sentenceCount > 0 && vane::ListenChapterStart(course, c) >= state.sentenceCount)
            vane::fuzz::Fail("a chapter starting beyond the sentences");
    }
    for (std::size_t p = 0; p < state.pictureCount; ++p) vane::ListenPicture(course, p);
    // Sentences are walked in order up to 200; each of them must load.
    const std::uint32_t walked = std::min<std::uint32_t>(state.sentenceCount, kWalked);
    for (std::uint32_t s = 0; s < walked; ++s) {
        if (!vane::LoadSentence(course, s)) vane::fuzz::Fail("a sentence of the course refused");
        CheckSentence(course, painter);
    }
    if (state.sentenceCount > 0) {
        // Jumps to the last, middle and first sentences. Because the count is at least 1 here,
        // count - 1 cannot wrap.
        for (const std::uint32_t s : {state.sentenceCount - 1u, state.sentenceCount / 2u, 0u}) {
            vane::LoadSentence(course, s);
            CheckSentence(course, painter);
        }
        // Steps forward and back by one and two from sentence 0, where the jumps left off.
        for (const int how : {1, 2, -1, -2}) {
            vane::StepSentence(course, how);
            CheckSentence(course, painter);
        }
    }
    // Loading the index equal to the count must be refused.
    if (vane::LoadSentence(course, state.sentenceCount)) vane::fuzz::Fail("a sentence beyond the count");
    vane::CloseListenCourse(course);
}

}  // namespace

// The painter is made once and shared by both layouts and every input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static vane::TextPainter painter;
    const std::span<const std::uint8_t> bytes(data, size);
    ReadListening(bytes, false, painter);
    ReadListening(bytes, true, painter);
    return 0;
}
