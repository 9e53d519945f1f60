// The input of the whole-program target, shared by the target and its
// seeder: a scenario, a profile, a starting state and a script of steps.
//
//   byte 0      scenario (an index into the target's scenario table)
//   byte 1      profile
//   byte 2      starting-state flags (start_state below)
//   byte 3      storage: 0 unlimited, else n * 512 bytes may be written
//   bytes 4-5   where the hostile bytes go into qel.cfg (LE); 0xFFFF: they
//               are the whole file
//   byte 6      n, then n hostile qel.cfg bytes
//   byte        m, then m bytes of qelkj.dat
//   then        steps of three bytes (op, a, b), at most kMaxSteps
//
// Every byte string decodes: what is missing reads as zero or no step, so
// the fuzzer's mutations always reach the script.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vane::fuzz::whole_program {

constexpr std::size_t kMaxSteps = 200;

namespace start_state {
constexpr std::uint8_t kHostileConfig = 1 << 0;
constexpr std::uint8_t kHostileIndex = 1 << 1;
constexpr std::uint8_t kOutsideLinks = 1 << 2;    // links to files and a folder outside
constexpr std::uint8_t kDanglingLinks = 1 << 3;
constexpr std::uint8_t kWrongKinds = 1 << 4;      // a folder or a FIFO where a file is expected
constexpr std::uint8_t kReadOnly = 1 << 5;
constexpr std::uint8_t kPackageNames = 1 << 6;    // files named like the package's entries
constexpr std::uint8_t kDataFileLinks = 1 << 7;   // links in place of qel.cfg and qelkj.dat
}  // namespace start_state

enum class Op : std::uint8_t {
    Key,           // a: key from the key table; b from 128 on: a letter in landscape
    Tap,           // a, b: place as a share of the screen
    Drag,          // down at (a, b), up at (b, a)
    Command,       // a: command from the command table
    Menu,          // a: the a-th enabled item of the top bar's menu; b odd: a soft key instead
    DialogAnswer,  // a: how the next dialog ends, b: the next question's answer and the choice
    Ticks,         // a: tenths of a second of virtual time, timers fire
    AudioBuffers,  // a: buffers the wave device plays
    AudioEvent,    // a: notification code, b: position in seconds
    ModeSwitch,    // a: mode
    Restart,       // the program stops and starts again
    ForwardedPath, // a: path from the path table, b odd: a damaged message
    FailAllocation,// a: the allocation, counted from now, that fails
    Delete,        // a even: the library's delete command; odd: a file removed from outside
    Paint,         // a: activate, deactivate, paint or a power transition
    Type,          // a: a text from the text table, as the word-entry box's new text
    Reply,         // a: the courseware server's next reply from the reply table, b: its damage
    Count,
};

struct Step {
    Op op = Op::Key;
    std::uint8_t a = 0;
    std::uint8_t b = 0;
};

struct Input {
    std::uint8_t scenario = 0;
    std::uint8_t profile = 0;
    std::uint8_t flags = 0;
    std::uint8_t storageUnits = 0;
    std::uint16_t configOffset = 0;
    std::vector<std::uint8_t> configBytes;
    std::vector<std::uint8_t> indexBytes;
    std::vector<Step> steps;
};

Input Decode(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> Encode(const Input& input);

}  // namespace vane::fuzz::whole_program
