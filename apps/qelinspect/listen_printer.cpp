/*
 * Collects a listening course's facts: LoadListenCourse reads the course, then the state counts,
 * chapters, pictures and every sentence are added. Sentences are read one at a time. LoadSentence
 * replaces course.sentence, and SentenceFacts reads whatever sentence is loaded, so each index
 * must be loaded just before its facts are taken.
 */
#include "apps/qelinspect/listen_printer.h"

#include "course/listening/listen_course.h"

namespace vane {
namespace {

// Reads the sentence last loaded into course. Its times come from GetSentenceTimes by that
// sentence's own index.
Facts SentenceFacts(const ListenCourse& course) {
    const ListenSentence& sentence = course.sentence;
    Facts facts;
    AudioRange range;
    GetSentenceTimes(course, sentence.index, range);
    facts.Add("start_ms", std::uint64_t{range.startMs});
    facts.Add("end_ms", std::uint64_t{range.endMs});
    facts.Add("damaged", sentence.damaged);
    facts.Add("text", sentence.text);
    facts.Add("translation", sentence.translation);
    facts.Add("notes", sentence.notes);
    std::vector<Facts> lines;
    std::size_t at = 0;
    // noteLines holds the lengths of consecutive pieces of notes. With notes "abcdef" and lengths
    // 2 and 3, the lines are "ab" and "cde". With lengths 4, 4 and 1, they are "abcd", "ef" and
    // "", because std::min keeps the start within the string and substr shortens the count.
    for (const std::uint8_t length : sentence.noteLines) {
        Facts line;
        line.Add("text", sentence.notes.substr(std::min(at, sentence.notes.size()), length));
        lines.push_back(std::move(line));
        at += length;
    }
    facts.Add("note_lines", std::move(lines));
    facts.Add("picture", std::uint64_t{sentence.picture});
    std::vector<Facts> words;
    // A timed word is a span of the course's timed text, given by its first unit and length in
    // UTF-16 units.
    const std::u16string_view timed = TimedText(course);
    for (const TimedWord& word : sentence.timedWords) {
        Facts w;
        w.Add("text", timed.substr(word.first, word.length));
        w.Add("first", std::uint64_t{word.first});
        w.Add("length", std::uint64_t{word.length});
        w.Add("start_ms", std::uint64_t{word.startMs});
        w.Add("duration_ms", std::uint64_t{word.durationMs});
        words.push_back(std::move(w));
    }
    facts.Add("timed_words", std::move(words));
    return facts;
}

}  // namespace

std::optional<Facts> ListenFacts(CourseFile& courseFile) {
    ListenCourse course;
    if (!LoadListenCourse(courseFile, course)) return std::nullopt;
    const ListenState& state = course.state;
    Facts facts;
    facts.Add("current_sentence", std::uint64_t{state.currentSentence});
    facts.Add("sentence_count", std::uint64_t{state.sentenceCount});
    facts.Add("chapter_count", std::uint64_t{state.chapterCount});
    facts.Add("picture_count", std::uint64_t{state.pictureCount});
    facts.Add("item_count", std::uint64_t{state.itemCount});
    facts.Add("index_size", std::uint64_t{state.indexSize});
    facts.Add("has_timed_words", HasTimedWords(course));
    // The flags are compared for equality, so this is true only when they equal kTimedWordsInText1
    // exactly.
    facts.Add("timed_words_in_text1", state.flags == listen_flags::kTimedWordsInText1);
    std::vector<Facts> chapters;
    for (std::size_t c = 0; c < state.chapterCount; ++c) {
        Facts chapter;
        chapter.Add("title", ListenChapterTitle(course, c));
        chapter.Add("first_sentence", std::uint64_t{ListenChapterStart(course, c)});
        chapters.push_back(std::move(chapter));
    }
    facts.Add("chapters", std::move(chapters));
    std::vector<Facts> pictures;
    for (std::size_t p = 0; p < state.pictureCount; ++p) {
        // The picture is copied out of what ListenPicture points to, for each index below
        // pictureCount.
        const CoursePicture picture = *ListenPicture(course, p);
        Facts entry;
        entry.Add("offset", std::uint64_t{picture.offset});
        entry.Add("size", std::uint64_t{picture.size});
        pictures.push_back(std::move(entry));
    }
    facts.Add("pictures", std::move(pictures));
    std::vector<Facts> sentences;
    for (std::uint32_t s = 0; s < state.sentenceCount; ++s) {
        // Loads sentence s into course.sentence, which SentenceFacts reads on the next line.
        LoadSentence(course, s);
        sentences.push_back(SentenceFacts(course));
    }
    facts.Add("sentences", std::move(sentences));
    return facts;
}

}  // namespace vane
