// The toolkit-neutral event record that every host delivers to the core's
// window-message entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vane {

class Menu;

enum class UiEventKind : std::uint8_t {
    Activate,          // the main window came back into view
    Deactivate,        // the main window was minimised or hidden
    SetFocus,          // keyboard focus arrived at the main window
    Paint,             // the window wants its picture: copy the back buffer
    ForwardedPath,     // payload: a forwarded-path message from a second start
    KeyDown,           // a: virtual key code
    KeyUp,             // a: virtual key code, on release
    ForwardedKey,      // a: virtual key code handed on by the word-entry box
    WordEntryChanged,  // text: the word-entry box's new text
    Command,           // a: command id from a menu, a soft key or the core itself
    Timer,             // a: timer id
    ScrollBar,         // a: scroll code, b: thumb position
    InitMenuPopup,     // a: menu id about to drop down
    PenDown,           // a: x, b: y in back-buffer coordinates
    PenUp,             // a: x, b: y
    WaveInData,        // a: capture buffer, b: bytes recorded, stamp: the recording
    CloseMainWindow,   // destroy the main window (and so leave the program)
    SwitchModeRequest, // a: mode in its low byte
    NetworkEvent,      // a: request kind, b: transfer event code
    AudioNotify,       // a: notification code, b: position in milliseconds
    PowerTransition,   // a: power state flags
};

struct UiEvent {
    UiEventKind kind = UiEventKind::Command;
    std::uint32_t a = 0;
    std::int64_t b = 0;
    std::uint32_t stamp = 0;  // tells an event of an earlier play or transfer from a current one
    std::u16string text;
    std::vector<std::uint8_t> payload;
    Menu* menu = nullptr;  // the menu about to drop down (InitMenuPopup)
};

// Virtual key codes the core understands.
namespace vk {
constexpr std::uint32_t Back = 0x1B;  // the Back key; Escape on a desktop keyboard
constexpr std::uint32_t Return = 13;
constexpr std::uint32_t Left = 37;
constexpr std::uint32_t Up = 38;
constexpr std::uint32_t Right = 39;
constexpr std::uint32_t Down = 40;
constexpr std::uint32_t Digit0 = 48;
constexpr std::uint32_t Digit9 = 57;
constexpr std::uint32_t F1 = 0x70;
constexpr std::uint32_t F2 = 0x71;
constexpr std::uint32_t F8 = 0x77;
}  // namespace vk

// Power state flags of a power transition.
constexpr std::uint32_t kPowerStateIdle = 0x00100000;
constexpr std::uint32_t kPowerStateSuspend = 0x00200000;

}  // namespace vane
