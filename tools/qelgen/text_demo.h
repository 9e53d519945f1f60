// The demo library's text courses: a reading course (a long English story,
// a long Chinese text and a chapter of sentences with translations) and a
// sentence course in two folders whose sentences are timed for ten seconds
// of companion audio.
#pragma once

#include "tools/qelgen/byte_writer.h"

namespace vane::qelgen {

void WriteDemoReading(ByteWriter& out);
void WriteDemoSentences(ByteWriter& out);

}  // namespace vane::qelgen
