// Where a stylus tap lands on the listening screen, as pure functions of
// the profile's geometry.
#pragma once

#include <cstdint>

#include "profiles/listening_geometry.h"

namespace vane {

// The command of the toolbar button at (x, y): 0-8, or in recording mode 1-3
// for the recording buttons; -1 for none (also left of the first button).
int ToolbarCommandAt(const ListeningGeometry& g, int x, int y, bool recording);
// True when (x, y) lies on the toolbar row.
bool OnToolbarRow(const ListeningGeometry& g, int x, int y);
// The sentence a tap on the sentence bar points at; -1 off the bar or
// beyond the last sentence.
std::int64_t SentenceAt(const ListeningGeometry& g, int x, int y, std::uint32_t sentenceCount);

}  // namespace vane
