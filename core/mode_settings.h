// The bytes of a mode's settings record (the context's modeSettings, kept in
// the configuration file for each mode), named for the listening, the text
// and the drill modes: their screens and their settings dialogs read and
// write them here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vane {

using ModeSettingsBytes = std::array<std::uint8_t, 12>;

namespace listen_setting {
constexpr std::size_t kInitialised = 0;
constexpr std::size_t kLargeFont = 1;
constexpr std::size_t kRepeats = 2;  // extra plays of each sentence: the repeat count minus 1
constexpr std::size_t kSpeed = 3;    // index into the speed table
constexpr std::size_t kPause = 4;    // seconds between sentences
constexpr std::size_t kCloze = 5;    // tenths of the words hidden
constexpr std::size_t kUnused = 6;
}  // namespace listen_setting

// Shared by the reading and the sentence screens.
namespace text_setting {
constexpr std::size_t kInitialised = 0;
constexpr std::size_t kLineSpacing = 2;
constexpr std::size_t kUnknown = 3;
constexpr std::size_t kLargeFont = 4;
constexpr std::size_t kForeignColour = 6;
constexpr std::size_t kBackground = 7;
constexpr std::size_t kReadingLine = 8;
constexpr std::size_t kChineseColour = 9;
constexpr std::size_t kLayoutFlags = 10;  // the content mode in the low bits
constexpr std::size_t kDisplayMode = 11;
}  // namespace text_setting

// The drill screen keeps one byte.
namespace drill_setting {
constexpr std::size_t kQuickDisplay = 0;  // what the quick-memorise view shows: 1-3
}  // namespace drill_setting

}  // namespace vane
