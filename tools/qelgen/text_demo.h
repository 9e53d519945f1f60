// The demo library's text courses: a reading course (a long English story
// read through a moving window, a Chinese text, a chapter of sentences with
// translations, many short lessons in which "river" occurs more than 200
// times, and bookmarks) and a sentence course of the same lessons in a tree
// of folders, its sentences timed for ten seconds of companion audio.
#pragma once

#include "tools/qelgen/byte_writer.h"

namespace vane::qelgen {

void WriteDemoReading(ByteWriter& out);
void WriteDemoSentences(ByteWriter& out);
// The demo package's reading course: the short river story and two chapters
// of sentences with translations.
void WriteDemoStory(ByteWriter& out);

}  // namespace vane::qelgen
