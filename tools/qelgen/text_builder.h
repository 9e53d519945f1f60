// Reading (course type 2) and sentence (course type 5) courseware: a 508-byte
// state block with the bookmarks, 24-byte chapter records, folder entries,
// folder and chapter titles, then each chapter's data: a sentence table with
// the foreign text (in the course encoding) and the Chinese text (UTF-16)
// and optionally an audio table, or one long text whose paragraphs end with
// a carriage return. Written from the format tables alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/qelgen/byte_writer.h"
#include "tools/qelgen/container.h"

namespace vane::qelgen {

constexpr std::uint8_t kTopLevel = 255;  // the level of an entry in no folder

struct TextSentencePlan {
    std::u16string text1;  // the foreign text, at most 255 characters
    std::u16string text2;  // the Chinese text, at most 255; empty when text1 is
    std::uint32_t startMs = 0;  // its range in the companion audio, for
    std::uint32_t endMs = 0;    // chapters with an audio table
};

struct TextChapterPlan {
    std::u16string title;
    std::uint8_t level = kTopLevel;  // index of the parent folder's entry
    bool sentencePerLine = false;
    bool audio = false;  // the chapter data ends with the sentences' audio ranges
    std::uint32_t savedPosition = 0;
    // A sentence chapter; without sentences a long-text chapter of longText.
    std::vector<TextSentencePlan> sentences;
    std::u16string longText;      // paragraphs end with U+000D
    bool longTextIsText2 = false;  // UTF-16 Chinese text instead of foreign text
};

struct TextFolderPlan {
    std::u16string title;
    std::uint8_t level = kTopLevel;
};

struct TextBookmarkPlan {
    std::uint8_t chapter = 0;
    std::uint32_t position = 0;
};

struct TextCoursePlan {
    std::uint8_t currentChapter = 0;
    std::vector<TextBookmarkPlan> bookmarks;  // at most 100
    std::vector<TextFolderPlan> folders;      // at most 65535
    std::vector<TextChapterPlan> chapters;    // at most 255, titles 255 characters in all
    // Off: levels are written as given, also those that name no folder (a
    // course without folders whose level bytes are not 255).
    bool levelsNameFolders = true;
};

// Writes the body; text 1 follows the writer's text encoding. Marks:
// "current_chapter", "bookmark_count", "chapter_count", "chapter_title_chars",
// "folder_count", "folder_title_chars", "bookmark_chapters",
// "bookmark_positions", "chapter_records", "chapter_N" (record N), "folders",
// "folder_titles", "chapter_titles", and per chapter "data_N", "text1_N",
// "text2_N" (sentence chapters) and "audio_N" (with an audio table).
void WriteTextBody(ByteWriter& out, const TextCoursePlan& course);

// The whole courseware: a reading course (type 2) unless the container names
// the sentence type (5).
Image BuildTextCourse(CoursewarePlan container, const TextCoursePlan& course);

}  // namespace vane::qelgen
