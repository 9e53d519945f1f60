// Text course data over arbitrary bytes, in both layouts: load the state,
// open every chapter in each content mode, move, bookmark, follow bookmarks,
// shift long-text windows to the end, read audio ranges, titles, the table
// of contents and bookmark texts, search the course and close. A line whose
// text lies outside the chapter's texts, a place beyond its text, a
// bookmark naming no chapter or a table entry under no folder is a finding.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "course/course_file.h"
#include "course/text/text_chapter.h"
#include "course/text/text_search.h"
#include "fuzz/byte_file.h"
#include "fuzz/fuzz_device.h"
#include "ui/text_layout.h"
#include "ui/text_layout_view.h"

namespace {

// Chapters opened, and windows shifted in one of them.
constexpr std::size_t kChaptersOpened = 12;
// Bounds the window shifts per chapter, so a window that never reports its end still finishes.
constexpr int kShifts = 40;

// Built once as a static, because the layout is created through this device's host.
struct View {
    View() {
        if (!vane::CreateTextLayout(device.host, layout, 256)) vane::fuzz::Fail("no layout");
    }
    vane::fuzz::FuzzDevice device;
    vane::TextLayout layout;
};

// Every line's characters lie in the chapter area.
void CheckLines(const vane::TextCourse& course, const vane::TextLayout& layout) {
    // The chapter area is read as UTF-16 units; an odd trailing byte falls outside end.
    const auto* begin = reinterpret_cast<const char16_t*>(course.chapterArea.data());
    const auto* end = begin + course.chapterArea.size() / 2;
    vane::LinePosition position;
    for (std::uint32_t line = 0; line < layout.lineCount; ++line) {
        if (!vane::PositionOfLine(layout, line, position)) vane::fuzz::Fail("a line without a position");
        // Lines without a text pointer are skipped; any other line must have [text, text+count)
        // inside the area.
        if (position.text && (position.text < begin || position.text + position.count > end))
            vane::fuzz::Fail("a line outside the chapter's texts");
    }
}

// kPositionChars holds the character offset. A long-text chapter is measured against
// LongTextLength. Other chapters use length2 when kText2Position is set and length1 otherwise.
void CheckPlace(const vane::TextCourse& course, const vane::TextLayout& layout) {
    if (!course.current) return;
    const vane::ChapterRecord& chapter = course.chapters[*course.current];
    const vane::TextPosition place = vane::CurrentTextPosition(course, layout, true);
    std::uint64_t length = vane::LongTextLength(chapter);
    if (!vane::IsLongTextChapter(chapter))
        length = (place & vane::kText2Position) ? chapter.length2 : chapter.length1;
    if ((place & vane::kPositionChars) > length) vane::fuzz::Fail("a place beyond its text");
    CheckLines(course, layout);
}

// Each of the three content modes pages down, moves one line, bookmarks and reads an audio range,
// with the place checked after moving.
void Explore(vane::TextCourse& course, vane::TextLayout& layout, std::size_t chapter) {
    if (!vane::OpenChapter(course, chapter, layout, nullptr)) return;
    CheckPlace(course, layout);
    for (int mode = 0; mode < 3; ++mode) {
        vane::SetTextContentMode(course, layout, nullptr, mode);
        vane::Navigate(layout, vane::nav_code::kPageDown);
        vane::Navigate(layout, vane::nav_code::kDown);
        CheckPlace(course, layout);
        vane::AddBookmark(course, layout);
        vane::ReadSentenceAudioRange(course, layout);
    }
    // Stops after kShifts shifts, once the window reaches its end, or when the window is empty;
    // each shift first scrolls to the last line.
    for (int shift = 0; shift < kShifts && !course.window.reachesEnd && course.window.count > 0; ++shift) {
        vane::ScrollTo(layout, layout.lineCount ? layout.lineCount - 1 : 0, 0);
        vane::ShiftTextWindow(course, layout, nullptr, false);
        CheckPlace(course, layout);
    }
    vane::ShiftTextWindow(course, layout, nullptr, true);
    CheckPlace(course, layout);
    // Even an all-ones position must leave the place within its text.
    vane::ShowTextPosition(course, layout, 0xFFFFFFFF, nullptr);
    CheckPlace(course, layout);
}

// Nothing is checked when the course file or its saved state fails to load.
void ReadText(std::span<const std::uint8_t> bytes, bool embedded, vane::TextLayout& layout) {
    std::unique_ptr<vane::CourseFile> courseFile;
    if (vane::LoadCourseFile(std::make_unique<vane::fuzz::ByteFile>(bytes), embedded, courseFile,
                             vane::AllocateHeapBlock) != vane::kCourseLoaded)
        return;
    vane::TextCourse course;
    const std::optional<std::uint8_t> first = vane::LoadTextCourseState(*courseFile, course);
    if (!first) return;
    const std::size_t chapters = course.chapters.size();
    // With no chapters, any first chapter passes.
    if (chapters > 0 && *first >= chapters) vane::fuzz::Fail("a first chapter beyond the chapters");
    // An entry is either at the top level or under a folder that exists.
    for (const vane::TocEntry& entry : vane::BuildTableOfContents(course)) {
        if (entry.level != vane::kTocTopLevel && entry.level >= course.folders.size())
            vane::fuzz::Fail("a table entry under no folder");
    }
    std::array<char16_t, 255> titles{};
    vane::ReadChapterTitles(course, titles);
    // At most kChaptersOpened chapters are explored, in order.
    for (std::size_t c = 0; c < std::min(chapters, kChaptersOpened); ++c) Explore(course, layout, c);
    const vane::TextCourseState& state = course.state;
    // Checked after exploring, since each explored mode adds a bookmark.
    if (state.bookmarkCount > vane::kMaxBookmarks) vane::fuzz::Fail("more than 100 bookmarks");
    for (std::size_t b = 0; b < state.bookmarkCount; ++b) {
        if (state.bookmarkChapters[b] >= chapters) vane::fuzz::Fail("a bookmark naming no chapter");
        std::array<char16_t, 20> row{};
        vane::ReadBookmarkText(course, b, row);
        vane::GotoBookmark(course, b, layout, nullptr);
        CheckPlace(course, layout);
    }
    vane::SearchCursor cursor;
    // The first input byte picks the search text: byte mod 3 gives lengths 1 to 3, so byte 7
    // searches "ea"; empty input searches "e".
    const std::u16string_view text = bytes.empty() ? u"e" : std::u16string_view(u"eat", 1 + bytes[0] % 3);
    for (const bool chapterOnly : {true, false}) {
        vane::StartSearch(course, cursor, text, chapterOnly);
        // At most 500 hits per pass, each of which must lie wholly inside its sentence.
        for (int hits = 0; hits < 500 && vane::SearchNext(course, cursor); ++hits) {
            const vane::SearchHit& hit = cursor.hit;
            if (hit.offset + text.size() > hit.sentence.size()) vane::fuzz::Fail("a hit outside its sentence");
        }
        vane::EndSearch(course, cursor);
        CheckPlace(course, layout);
    }
    // The hit left by the whole-course pass is followed only when its chapter exists.
    if (cursor.hit.chapter < chapters)
        vane::GotoSearchHit(course, cursor.hit.chapter, cursor.hit.inText2, cursor.hit.sentencePosition, layout, nullptr);
    CheckPlace(course, layout);
    vane::CloseTextCourse(course, layout);
}

}  // namespace

// The static layout persists across inputs, so its metrics and flags are reset each run before
// both layouts read the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static View view;
    view.layout.width = 120;
    view.layout.cjkWidth = 12;
    view.layout.latinWidth = 9;
    view.layout.linesPerPage = 10;
    view.layout.lineHeight = 16;
    view.layout.flags = 0;
    const std::span<const std::uint8_t> bytes(data, size);
    ReadText(bytes, false, view.layout);
    ReadText(bytes, true, view.layout);
    return 0;
}
