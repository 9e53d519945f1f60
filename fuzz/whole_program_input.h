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
// The scenarios that start the download centre from its stored files read
// the m bytes of qelkj.dat as a CentrePlan (below) as well.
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

// The download centre's stored files: qelnet.cfg, qelnet.tmp and the page
// cache t.0-t.8, built by our writers and then damaged as planned.
//
//   byte 0      flags (centre_files below)
//   byte 1      the current slot qelnet.cfg names
//   bytes 2-3   which of t.0-t.8 exist (bit N: t.N; LE)
//   then        per existing file, in slot order, a CachedPagePlan (4 bytes)
//   then        patches to the end: file (below), offset (LE16), n, n bytes
namespace centre_files {
constexpr std::uint8_t kSettings = 1 << 0;     // qelnet.cfg with the centre's settings
constexpr std::uint8_t kUserId = 1 << 1;       // a user id in the settings
constexpr std::uint8_t kRecentVisit = 1 << 2;  // left less than 720 minutes ago
constexpr std::uint8_t kLargeFont = 1 << 3;
constexpr std::uint8_t kTariffShown = 1 << 4;
constexpr std::uint8_t kDownload = 1 << 5;       // a background download's record and qelnet.tmp
constexpr std::uint8_t kDownloadDone = 1 << 6;   // its record says every byte arrived
constexpr std::uint8_t kTempShort = 1 << 7;      // qelnet.tmp shorter than its record says
}  // namespace centre_files

// Patch targets: 0-8 the page cache file t.N, then these.
constexpr std::uint8_t kPatchConfig = 9;  // qelnet.cfg
constexpr std::uint8_t kPatchTemp = 10;   // qelnet.tmp
constexpr std::uint8_t kPatchTargets = 11;

namespace cached_page {
constexpr std::uint8_t kWhichPage = 3;      // 0 the full page, 1 the demo page, 2 a short page, 3 qel.cfg's hostile bytes
constexpr std::uint8_t kUrlShift = 2;       // bits 2-4: the slot's URL from the target's table
constexpr std::uint8_t kUrlMask = 7;
constexpr std::uint8_t kTruncated = 1 << 5;     // the file ends inside its page
constexpr std::uint8_t kIncomplete = 1 << 6;    // the header's received count is short
constexpr std::uint8_t kAged = 1 << 7;          // the slot's age is the top line's byte
}  // namespace cached_page

namespace cached_pictures {
constexpr std::uint8_t kStoredMask = 7;         // pictures stored (up to the page's)
constexpr std::uint8_t kLastPartial = 1 << 3;   // the last stored one only half
constexpr std::uint8_t kDamaged = 1 << 4;       // bytes of each changed
constexpr std::uint8_t kTotalsLie = 1 << 5;     // totals past the file
}  // namespace cached_pictures

struct CachedPagePlan {
    std::uint8_t page = 0;      // cached_page flags
    std::uint8_t cursorRow = 0;
    std::uint8_t topLine = 0;
    std::uint8_t pictures = 0;  // cached_pictures flags
};

struct FilePatch {
    std::uint8_t file = 0;  // % kPatchTargets
    std::uint16_t offset = 0;
    std::vector<std::uint8_t> bytes;
};

struct CentrePlan {
    std::uint8_t flags = 0;
    std::uint8_t storedSlot = 0;
    std::uint16_t slots = 0;  // bit N: t.N exists
    std::vector<CachedPagePlan> pages;  // one per existing file, in slot order
    std::vector<FilePatch> patches;
};

CentrePlan DecodeCentrePlan(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> EncodeCentrePlan(const CentrePlan& plan);

}  // namespace vane::fuzz::whole_program
