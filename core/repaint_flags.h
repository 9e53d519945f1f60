// The change bits of the context's repaintFlags: what a handler asks the next
// paint to draw again. Cleared after every paint.
//
// Only the title bit and the download indicator mean the same on every
// screen. The other bits are each screen's own, so one value means different
// parts on different screens (2 is the pressed button of the home screen and
// the pop-up lists, the toolbar of the listening and exam screens and the
// drill's button row): each of those names says whose it is.
#pragma once

#include <cstdint>

namespace vane::repaint {

// Every screen.
constexpr std::int32_t kAll = -1;
constexpr std::int32_t kTitleOnly = 1;  // the title bar: alone, nothing else
constexpr std::int32_t kDownloadIndicator = 0x400;  // the transfer mark in the title bar
constexpr std::int32_t kUnspecified = 4096;  // a handler asked for a repaint without naming a part
constexpr std::int32_t kVolumeOverlay = 0x800000;

// The home screen and the pop-up lists.
constexpr std::int32_t kPressedButton = 2;

// The listening screen.
constexpr std::int32_t kListeningToolbar = 2;
constexpr std::int32_t kListeningSentenceBar = 4;  // the sentence number and the time
constexpr std::int32_t kListeningTextArea = 8;
constexpr std::int32_t kListeningPicture = 0x10;
// With the text area: only the highlight of the timed words moved on.
constexpr std::int32_t kListeningHighlightStep = 0x20;

// The exam screen.
constexpr std::int32_t kExamToolbar = 2;
constexpr std::int32_t kExamTextArea = 8;

// The drill screen.
constexpr std::int32_t kDrillButtonRow = 2;
constexpr std::int32_t kDrillHeader = 4;

// The text screens.
constexpr std::int32_t kTextView = 4;

// The dictionary screen.
constexpr std::int32_t kDictionarySpeaker = 4;

// The download centre.
constexpr std::int32_t kCentreStatusBar = 8;
constexpr std::int32_t kCentrePictures = 0x10;
constexpr std::int32_t kCentrePageMessage = 0x20;

}  // namespace vane::repaint
