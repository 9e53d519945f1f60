// The demo library's listening course: a short dialogue in two chapters with
// translations, notes, timed words and a picture, timed for ten seconds of
// companion audio.
#pragma once

#include "tools/qelgen/byte_writer.h"

namespace vane::qelgen {

void WriteDemoListening(ByteWriter& out);

}  // namespace vane::qelgen
