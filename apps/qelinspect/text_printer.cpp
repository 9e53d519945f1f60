/*
 * Gathers a text course's facts. LoadTextCourseState reads the state and which chapter is shown
 * first, refusing the course with nullopt. The state counts, bookmarks and folder entries of the
 * table of contents are added next. Then each chapter is added with its record. A long-text
 * chapter has its text read in pieces. Any other chapter has its sentence pairs cut from the
 * chapter data, with audio ranges when the chapter has audio.
 */
#include "apps/qelinspect/text_printer.h"

#include <array>
#include <string>

#include "course/text/text_chapter.h"

namespace vane {
namespace {

// Characters a bookmark row of the list shows.
constexpr std::size_t kBookmarkRowChars = 20;
// Characters asked of ReadChapterText in one call while a long text is gathered.
constexpr std::size_t kLongTextPiece = 4096;

std::vector<Facts> BookmarkFacts(TextCourse& course) {
    std::vector<Facts> bookmarks;
    for (std::size_t b = 0; b < course.state.bookmarkCount; ++b) {
        const TextPosition position = course.state.bookmarkPositions[b];
        // The row is filled by ReadBookmarkText, whose result is the count of characters it wrote,
        // so only that many are shown.
        std::array<char16_t, kBookmarkRowChars> row{};
        Facts bookmark;
        bookmark.Add("chapter", std::uint64_t{course.state.bookmarkChapters[b]});
        // The low bits masked by kPositionChars are the character position. The kText2Position bit
        // tells which of the two texts it is in.
        bookmark.Add("position", std::uint64_t{position & kPositionChars});
        bookmark.Add("in_text2", (position & kText2Position) != 0);
        bookmark.Add("text", std::u16string_view(row.data(), ReadBookmarkText(course, b, row)));
        bookmarks.push_back(std::move(bookmark));
    }
    return bookmarks;
}

std::vector<Facts> FolderFacts(TextCourse& course) {
    std::vector<Facts> folders;
    for (const TocEntry& entry : BuildTableOfContents(course)) {
        // Only folder entries, marked by kTocFolder in place of a chapter number, are kept.
        if (entry.chapter != kTocFolder) continue;
        Facts folder;
        folder.Add("title", entry.title);
        folder.Add("level", std::uint64_t{entry.level});
        folders.push_back(std::move(folder));
    }
    return folders;
}

void AddSentences(TextCourse& course, std::size_t chapter, Facts& facts) {
    const std::optional<ChapterTexts> texts = ReadChapterData(course, chapter);
    facts.Add("readable", texts.has_value());
    if (!texts) return;
    const bool audio = course.chapters[chapter].hasAudio;
    std::vector<Facts> sentences;
    std::size_t at1 = 0;
    std::size_t at2 = 0;
    // sentenceLengths alternates text1 and text2 lengths, one pair per sentence, and a trailing
    // unpaired length is ignored. With lengths 3, 5, 2 and 4, sentence 0 is text1 [0,3) and text2
    // [0,5), and sentence 1 is text1 [3,5) and text2 [5,9).
    for (std::size_t i = 0; 2 * i + 1 < texts->sentenceLengths.size(); ++i) {
        const std::size_t length1 = texts->sentenceLengths[2 * i];
        const std::size_t length2 = texts->sentenceLengths[2 * i + 1];
        Facts sentence;
        sentence.Add("text1", texts->text1.substr(at1, length1));
        sentence.Add("text2", texts->text2.substr(at2, length2));
        if (audio) {
            // Audio ranges are asked for by sentence index, and only for chapters marked with
            // audio.
            const AudioRange range = ReadChapterAudioRange(course, chapter, i);
            sentence.Add("start_ms", std::uint64_t{range.startMs});
            sentence.Add("end_ms", std::uint64_t{range.endMs});
        }
        sentences.push_back(std::move(sentence));
        at1 += length1;
        at2 += length2;
    }
    facts.Add("sentences", std::move(sentences));
}

void AddLongText(TextCourse& course, const ChapterRecord& chapter, Facts& facts) {
    const bool text2 = LongTextIsText2(chapter);
    // Text2 always takes two bytes a character, and text1 takes the course's character width. The
    // next read offset is dataOffset plus the characters read so far times this width. For
    // example, after 4096 one-byte characters, the next read starts at dataOffset + 4096.
    const std::uint64_t charBytes = text2 ? 2 : CourseCharBytes(course);
    std::u16string text;
    std::array<char16_t, kLongTextPiece> piece{};
    while (text.size() < LongTextLength(chapter)) {
        // Asks for at most one piece, and never more than the characters still missing.
        const std::size_t wanted = std::min<std::size_t>(piece.size(), LongTextLength(chapter) - text.size());
        const std::size_t read =
            ReadChapterText(course, chapter.dataOffset + text.size() * charBytes, text2, piece, wanted);
        text.append(piece.data(), read);
        // A short read ends the loop, so a truncated text is reported with readable false.
        if (read < wanted) break;
    }
    // Readable only when the whole declared length was read.
    facts.Add("readable", text.size() == LongTextLength(chapter));
    facts.Add("long_text_is_text2", text2);
    facts.Add("text", text);
}

Facts ChapterFacts(TextCourse& course, std::size_t c) {
    const ChapterRecord& chapter = course.chapters[c];
    // Room for 255 title characters; ReadChapterTitle returns how many it wrote.
    std::array<char16_t, 255> title{};
    Facts facts;
    facts.Add("title", std::u16string_view(title.data(), ReadChapterTitle(course, title, c)));
    facts.Add("level", std::uint64_t{chapter.level});
    facts.Add("sentence_per_line", chapter.sentencePerLine);
    facts.Add("audio", chapter.hasAudio);
    facts.Add("saved_position", std::uint64_t{chapter.savedPosition & kPositionChars});
    facts.Add("saved_in_text2", (chapter.savedPosition & kText2Position) != 0);
    facts.Add("sentence_count", std::uint64_t{chapter.sentenceCount});
    facts.Add("text1_length", std::uint64_t{chapter.length1});
    facts.Add("text2_length", std::uint64_t{chapter.length2});
    facts.Add("long_text", IsLongTextChapter(chapter));
    if (IsLongTextChapter(chapter))
        AddLongText(course, chapter, facts);
    else
        AddSentences(course, c, facts);
    return facts;
}

}  // namespace

std::optional<Facts> TextFacts(CourseFile& courseFile) {
    TextCourse course;
    const std::optional<std::uint8_t> shown = LoadTextCourseState(courseFile, course);
    if (!shown) return std::nullopt;
    const TextCourseState& state = course.state;
    Facts facts;
    facts.Add("current_chapter", std::uint64_t{state.currentChapter});
    facts.Add("chapter_shown_first", std::uint64_t{*shown});
    facts.Add("chapter_count", std::uint64_t{state.chapterCount});
    facts.Add("chapter_title_chars", std::uint64_t{state.chapterTitleChars});
    facts.Add("folder_count", std::uint64_t{state.folderCount});
    facts.Add("folder_title_chars", std::uint64_t{state.folderTitleChars});
    facts.Add("bookmark_count", std::uint64_t{state.bookmarkCount});
    facts.Add("bookmarks", BookmarkFacts(course));
    facts.Add("folders", FolderFacts(course));
    std::vector<Facts> chapters;
    // Chapters are walked by the records loaded into course.chapters, not by state.chapterCount.
    for (std::size_t c = 0; c < course.chapters.size(); ++c) chapters.push_back(ChapterFacts(course, c));
    facts.Add("chapters", std::move(chapters));
    return facts;
}

}  // namespace vane
