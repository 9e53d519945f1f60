// The current chapter of a text course laid out into a text layout: opening
// a chapter at its saved place, the three content modes of a sentence
// chapter, the long text's sliding window, converting between layout lines
// and stored positions, bookmarks taken and followed, sentence audio ranges,
// and saving the place at chapter change and close.
#pragma once

#include <cstdint>
#include <optional>

#include "course/audio_range.h"
#include "course/text/text_course.h"

namespace vane {

struct TextLayout;
struct TextPainter;

// Content modes of a sentence chapter, the low bits of the layout's flags.
namespace content_mode {
constexpr int kForeign = 0;  // text 1 only
constexpr int kChinese = 1;  // text 2 only
constexpr int kBoth = 2;     // interleaved line by line
}  // namespace content_mode

// The content mode a layout's flags show.
int ContentModeOf(const TextLayout& layout);

// Reads a sentence chapter's table and texts into the work area, text 1
// widened to UTF-16. nullopt for a long-text chapter or one whose data does
// not fit the work area or the file, whose sentence lengths do not add up to
// its text lengths, or with a sentence that has Chinese text but no foreign
// text.
std::optional<ChapterTexts> ReadChapterData(TextCourse& course, std::size_t chapter);

// Loads the long text's window from a character on (see the window rule in
// the implementation); characters are read as the text is stored.
void LoadTextWindow(TextCourse& course, std::uint32_t start);

// The place of the first visible line, or of the cursor line with
// withCursor; 0 when there is no such line.
TextPosition CurrentTextPosition(const TextCourse& course, const TextLayout& layout,
                                 bool withCursor);
// Makes the line holding position the first visible one, the cursor on it;
// a position beyond its text is taken as the text's last character. False
// when no line holds it.
bool ShowTextPosition(TextCourse& course, TextLayout& layout, TextPosition position,
                      TextPainter* painter);

// Opens a chapter at its saved place after saving the place of the one left.
// False, with nothing changed, for the current chapter, no such chapter, or
// one whose data cannot be shown (see ReadChapterData; a long text needs a
// window of at least one character and its text inside the file).
bool OpenChapter(TextCourse& course, std::size_t chapter, TextLayout& layout,
                 TextPainter* painter);
// Lays the current chapter out again (a new view size or font), keeping the
// first visible line's place.
void RetypesetChapter(TextCourse& course, TextLayout& layout, TextPainter* painter);
// Shows a sentence chapter in a content mode; false when there is no current
// sentence chapter or the mode is shown already.
bool SetTextContentMode(TextCourse& course, TextLayout& layout, TextPainter* painter, int mode);
// Loads the long text's window around the first visible line, backwards or
// forwards, and lays it out.
bool ShiftTextWindow(TextCourse& course, TextLayout& layout, TextPainter* painter, bool backwards);

// Bookmarks the cursor line of the current chapter; a bookmark that already
// lies on that line counts as added.
bool AddBookmark(TextCourse& course, const TextLayout& layout);
// Shows a bookmark: in the current chapter at once, in another one by
// opening it at the bookmark. False for no such bookmark or a chapter that
// does not open.
bool GotoBookmark(TextCourse& course, std::size_t index, TextLayout& layout, TextPainter* painter);

// The audio range of the sentence at the cursor line; end 0 when the
// chapter has no audio table or the range cannot be read.
AudioRange ReadSentenceAudioRange(TextCourse& course, const TextLayout& layout);
// The audio range of a chapter's sentence, read from its audio table; end 0
// as above, and for no such sentence.
AudioRange ReadChapterAudioRange(TextCourse& course, std::size_t chapter, std::size_t sentence);

// Takes the current chapter's place into its record and writes it when it
// differs from the file's, then empties the layout. False when the write
// failed.
bool SaveChapterPosition(TextCourse& course, TextLayout& layout);
// Saves the place (and any place whose write failed before), then the state
// block (current chapter and bookmarks), and closes the file. False when a
// write failed or fell short.
bool CloseTextCourse(TextCourse& course, TextLayout& layout);

}  // namespace vane
