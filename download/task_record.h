// qelnet.cfg, the download centre's file of 272 bytes: its settings in bytes
// 0-31, then the background download's record: how much of which file is
// stored in qelnet.tmp, and the names it goes by.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vane {

// Where each setting stands in the file.
namespace centre_config {
constexpr std::size_t kMarkerAt = 0;       // 1: the file is the download centre's
constexpr std::size_t kCurrentSlotAt = 1;  // cache slot of the page last shown
constexpr std::size_t kLargeFontAt = 2;    // 0 or 1
constexpr std::size_t kTariffAt = 3;       // kTariffShown once the tariff notice was shown
constexpr std::size_t kExitMinutesAt = 4;  // 32-bit: minutes since 1601 when last left with a page shown
constexpr std::size_t kUserIdAt = 8;       // ASCII, NUL-terminated, to the end of the settings
constexpr std::size_t kSettingsSize = 32;
}  // namespace centre_config

constexpr std::size_t kTaskRecordOffset = centre_config::kSettingsSize;
constexpr std::size_t kTaskRecordSize = 240;
constexpr std::size_t kCentreConfigSize = kTaskRecordOffset + kTaskRecordSize;
// A cleared record is written as its head only: counters, flag and file name.
constexpr std::size_t kClearedTaskRecordSize = 116;
constexpr std::size_t kMaxTaskFileName = 19;
constexpr std::size_t kMaxTaskUrlPath = 127;
constexpr std::size_t kMaxTaskDisplayName = 39;

struct TaskRecord {
    std::uint32_t total = 0;     // byte size of the file (0: not known yet)
    std::uint32_t received = 0;  // bytes stored in qelnet.tmp
    bool inProgress = false;     // under way or interrupted
    std::string fileName;        // its name in the courseware folder
    std::string urlPath;         // the request target that fetches it
    std::u16string displayName;  // what the learner is shown

    // Counters and flag back to 0; the names stay, as a cleared record's do.
    void ClearProgress() {
        total = 0;
        received = 0;
        inProgress = false;
    }
};

std::array<std::uint8_t, kTaskRecordSize> EncodeTaskRecord(const TaskRecord& record);

// The record in bytes, checked field by field: every text terminated within
// its field, the file name one the program may give a file, the URL path an
// absolute path of printable characters, the display name's length its
// count of characters, received never past a known total, the flag 0 or 1.
// nullopt for anything else, also for fewer than 240 bytes.
std::optional<TaskRecord> DecodeTaskRecord(std::span<const std::uint8_t> bytes);

// True when the text can stand as a download's URL path: '/' first, then
// 1-126 printable characters other than space.
bool IsTaskUrlPath(std::string_view path);

}  // namespace vane
