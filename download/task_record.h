// The background download's record as qelnet.cfg keeps it at offset 32: how
// much of which file is stored in qelnet.tmp, and the names it goes by.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vane {

constexpr std::size_t kTaskRecordOffset = 32;
constexpr std::size_t kTaskRecordSize = 240;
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
