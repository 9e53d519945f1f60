/*
 * Writes a text course's body in one pass through a ByteWriter and names each section with Mark.
 * WriteTextBody checks levels first, then writes the state block and one fixed record per chapter,
 * whose last field is an offset to that chapter's data mark. After the records come the folder
 * entries, the folder titles and the chapter titles, and last each chapter's data in record order.
 * Counts and lengths that do not fit their byte or 16-bit fields are reported through Fail.
 * BuildTextCourse sets the course type and passes WriteTextBody to BuildCourseware as the body
 * writer.
 */
#include "tools/qelgen/text_builder.h"

namespace vane::qelgen {
namespace {

constexpr std::size_t kBookmarkSlots = 100;
constexpr std::size_t kMostChapters = 255;
constexpr std::size_t kLongestSentence = 255;

// Gives per-chapter mark names such as "data_3". The name a record's offset refers to must match
// the mark placed before that chapter's data.
std::string Numbered(std::string_view name, std::size_t n) {
    return std::string(name) + "_" + std::to_string(n);
}

std::uint8_t Byte(std::size_t value, std::string_view what) {
    // The value itself is passed along as text, so 300 is reported as "300".
    if (value > 0xFF) Fail(what, std::to_string(value));
    return static_cast<std::uint8_t>(value);
}

std::size_t ChapterTitleChars(const TextCoursePlan& course) {
    std::size_t chars = 0;
    for (const TextChapterPlan& chapter : course.chapters) chars += chapter.title.size();
    return chars;
}

std::size_t FolderTitleChars(const TextCoursePlan& course) {
    std::size_t chars = 0;
    for (const TextFolderPlan& folder : course.folders) chars += folder.title.size();
    return chars;
}

// The block has a fixed size, however many bookmarks there are: 8 bytes of counts, 100 chapter
// bytes and 100 four-byte positions, 508 bytes in all.
void WriteState(ByteWriter& out, const TextCoursePlan& course) {
    if (course.chapters.size() > kMostChapters) Fail("chapters are 255 at most", "");
    if (course.folders.size() > 0xFFFF) Fail("folders are 65535 at most", "");
    if (course.bookmarks.size() > kBookmarkSlots) Fail("a course holds 100 bookmarks at most", "");
    const std::size_t folderTitles = FolderTitleChars(course);
    if (folderTitles > 0xFFFF) Fail("folder titles too long", "");
    out.Mark("current_chapter");
    out.U8(course.currentChapter);
    out.Mark("bookmark_count");
    out.U8(static_cast<std::uint8_t>(course.bookmarks.size()));
    out.Mark("chapter_count");
    out.U8(static_cast<std::uint8_t>(course.chapters.size()));
    out.Mark("chapter_title_chars");
    // The limit applies to the sum of all chapter title lengths, not to each title alone.
    out.U8(Byte(ChapterTitleChars(course), "chapter titles hold 255 characters in all"));
    out.Mark("folder_count");
    out.U16(static_cast<std::uint16_t>(course.folders.size()));
    out.Mark("folder_title_chars");
    out.U16(static_cast<std::uint16_t>(folderTitles));
    out.Mark("bookmark_chapters");
    // Slots past the last bookmark are written as zero.
    for (std::size_t i = 0; i < kBookmarkSlots; ++i)
        out.U8(i < course.bookmarks.size() ? course.bookmarks[i].chapter : 0);
    out.Mark("bookmark_positions");
    for (std::size_t i = 0; i < kBookmarkSlots; ++i)
        out.U32(i < course.bookmarks.size() ? course.bookmarks[i].position : 0);
}

struct ChapterLengths {
    std::size_t text1 = 0;
    std::size_t text2 = 0;
};

// In a long-text chapter the whole text counts toward text1 or text2, as longTextIsText2 says. In
// a sentence chapter each side sums its sentences, so foreign texts of 10 and 6 units give text1 =
// 16.
ChapterLengths LengthsOf(const TextChapterPlan& chapter) {
    if (chapter.sentences.empty()) {
        if (chapter.longTextIsText2) return {0, chapter.longText.size()};
        return {chapter.longText.size(), 0};
    }
    ChapterLengths lengths;
    for (const TextSentencePlan& sentence : chapter.sentences) {
        lengths.text1 += sentence.text1.size();
        lengths.text2 += sentence.text2.size();
    }
    return lengths;
}

// The record takes 24 bytes: position 4, four flag and size bytes, three 4-byte counts and the
// 4-byte data offset.
void WriteRecord(ByteWriter& out, const TextChapterPlan& chapter, std::size_t n) {
    const ChapterLengths lengths = LengthsOf(chapter);
    out.Mark(Numbered("chapter", n));
    out.U32(chapter.savedPosition);
    out.U8(chapter.sentencePerLine ? 1 : 0);
    out.U8(Byte(chapter.title.size(), "a chapter title is 255 characters at most"));
    out.U8(chapter.level);
    // A long-text chapter has no audio table, so the flag is set only when there are sentences.
    out.U8(chapter.audio && !chapter.sentences.empty() ? 1 : 0);
    out.U32(static_cast<std::uint32_t>(chapter.sentences.size()));
    out.U32(static_cast<std::uint32_t>(lengths.text1));
    out.U32(static_cast<std::uint32_t>(lengths.text2));
    // Refers forward to the data_N mark that WriteChapterData places later.
    out.Offset32(Numbered("data", n), OffsetFrom::Base);
}

// The order is length pairs for every sentence, then all text1, then all text2, then the optional
// audio ranges.
void WriteSentenceData(ByteWriter& out, const TextChapterPlan& chapter, std::size_t n) {
    for (const TextSentencePlan& sentence : chapter.sentences) {
        if (sentence.text1.size() > kLongestSentence || sentence.text2.size() > kLongestSentence)
            Fail("a sentence holds at most 255 characters of each text", "");
        // A Chinese text without a foreign text is refused, but both texts may be empty.
        if (sentence.text1.empty() && !sentence.text2.empty())
            Fail("a sentence without foreign text carries no Chinese text", "");
        out.U8(static_cast<std::uint8_t>(sentence.text1.size()));
        out.U8(static_cast<std::uint8_t>(sentence.text2.size()));
    }
    out.Mark(Numbered("text1", n));
    // text1 goes through the writer's course encoding, while text2 is always UTF-16.
    for (const TextSentencePlan& sentence : chapter.sentences) out.CourseText(sentence.text1);
    out.Mark(Numbered("text2", n));
    for (const TextSentencePlan& sentence : chapter.sentences) out.Utf16(sentence.text2);
    if (!chapter.audio) return;
    out.Mark(Numbered("audio", n));
    for (const TextSentencePlan& sentence : chapter.sentences) {
        // Each sentence takes 8 bytes: its start and then its end, in milliseconds.
        out.U32(sentence.startMs);
        out.U32(sentence.endMs);
    }
}

void WriteChapterData(ByteWriter& out, const TextChapterPlan& chapter, std::size_t n) {
    out.Mark(Numbered("data", n));
    if (!chapter.sentences.empty()) {
        WriteSentenceData(out, chapter, n);
    } else if (chapter.longTextIsText2) {
        out.Utf16(chapter.longText);
    } else {
        out.CourseText(chapter.longText);
    }
}

}  // namespace

// A level names a folder's entry (folders come first) or the top level.
void CheckLevel(const TextCoursePlan& course, std::uint8_t level) {
    // kTopLevel (255) always passes. Any other level must index the folder list, so with three
    // folders levels 0 to 2 pass and 3 fails.
    if (level != kTopLevel && level >= course.folders.size())
        Fail("a level names no folder", std::to_string(level));
}

void WriteTextBody(ByteWriter& out, const TextCoursePlan& course) {
    // With levelsNameFolders off, no level is checked.
    if (course.levelsNameFolders) {
        for (const TextFolderPlan& folder : course.folders) CheckLevel(course, folder.level);
        for (const TextChapterPlan& chapter : course.chapters) CheckLevel(course, chapter.level);
    }
    WriteState(out, course);
    out.Mark("chapter_records");
    for (std::size_t n = 0; n < course.chapters.size(); ++n)
        WriteRecord(out, course.chapters[n], n);
    out.Mark("folders");
    for (const TextFolderPlan& folder : course.folders) {
        out.U8(folder.level);
        out.U8(Byte(folder.title.size(), "a folder title is 255 characters at most"));
    }
    out.Mark("folder_titles");
    for (const TextFolderPlan& folder : course.folders) out.Utf16(folder.title);
    out.Mark("chapter_titles");
    for (const TextChapterPlan& chapter : course.chapters) out.Utf16(chapter.title);
    // Chapter data comes last and in record order, so each data_N mark follows every record and
    // title.
    for (std::size_t n = 0; n < course.chapters.size(); ++n)
        WriteChapterData(out, course.chapters[n], n);
}

Image BuildTextCourse(CoursewarePlan container, const TextCoursePlan& course) {
    // Any type other than 5 becomes 2, so the result is always a reading course or a sentence
    // course.
    if (container.courseType != 5) container.courseType = 2;
    return BuildCourseware(container, [&](ByteWriter& out) { WriteTextBody(out, course); });
}

}  // namespace vane::qelgen
