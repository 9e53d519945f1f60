/*
 * Encodes and decodes the background download's record as 240 bytes at fixed offsets.
 * EncodeTaskRecord starts from a zero-filled array, so the zeros behind each text serve as its
 * terminator. DecodeTaskRecord rejects any field that breaks the record's rules.
 */
#include "download/task_record.h"

#include <algorithm>
#include <cstring>

#include "base/little_endian.h"
#include "download/response_header.h"

namespace vane {
namespace {

constexpr std::size_t kTotalAt = 0;
constexpr std::size_t kReceivedAt = 4;
constexpr std::size_t kNameLengthAt = 8;
constexpr std::size_t kInProgressAt = 9;
// The file name field runs from 12 to 32: 19 characters plus the terminator.
constexpr std::size_t kFileNameAt = 12;
constexpr std::size_t kUrlPathAt = 32;
// The display name field runs from 160 to 240 in UTF-16 units: 39 units plus the terminator,
// ending exactly at kTaskRecordSize.
constexpr std::size_t kDisplayNameAt = 160;

// The text before the terminator of a NUL-terminated field; nullopt when the
// field holds none.
std::optional<std::string_view> FieldText(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t size) {
    const auto field = bytes.subspan(at, size);
    const auto end = std::find(field.begin(), field.end(), 0);
    if (end == field.end()) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(field.data()),
                            static_cast<std::size_t>(end - field.begin()));
}

void PutText(std::span<std::uint8_t> bytes, std::size_t at, std::string_view text, std::size_t limit) {
    const std::size_t count = std::min(text.size(), limit);
    // No terminator is written; the field is one byte longer than limit, and the zero fill
    // supplies it.
    std::memcpy(bytes.data() + at, text.data(), count);
}

}  // namespace

bool IsTaskUrlPath(std::string_view path) {
    // kMaxTaskUrlPath counts the leading '/', leaving 1-126 characters after it.
    if (path.empty() || path.size() > kMaxTaskUrlPath || path.front() != '/') return false;
    return std::ranges::all_of(path, [](char c) { return c > ' ' && c < 0x7F; });
}

std::array<std::uint8_t, kTaskRecordSize> EncodeTaskRecord(const TaskRecord& record) {
    std::array<std::uint8_t, kTaskRecordSize> bytes{};
    StoreLe32(bytes, kTotalAt, record.total);
    StoreLe32(bytes, kReceivedAt, record.received);
    // The length byte records the count of units actually stored, at most 39.
    const std::size_t nameLength = std::min(record.displayName.size(), kMaxTaskDisplayName);
    bytes[kNameLengthAt] = static_cast<std::uint8_t>(nameLength);
    bytes[kInProgressAt] = record.inProgress ? 1 : 0;
    PutText(bytes, kFileNameAt, record.fileName, kMaxTaskFileName);
    PutText(bytes, kUrlPathAt, record.urlPath, kMaxTaskUrlPath);
    StoreUtf16(bytes, kDisplayNameAt, std::u16string_view(record.displayName).substr(0, nameLength));
    return bytes;
}

std::optional<TaskRecord> DecodeTaskRecord(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kTaskRecordSize) return std::nullopt;
    TaskRecord record;
    record.total = ReadLe32(bytes, kTotalAt);
    record.received = ReadLe32(bytes, kReceivedAt);
    const std::uint8_t flag = bytes[kInProgressAt];
    // A received count of 5 against a total of 0 is rejected as well.
    if (flag > 1 || record.received > record.total) return std::nullopt;
    record.inProgress = flag == 1;
    // A cleared record keeps only its head; the names behind it are stale.
    if (!record.inProgress && record.total == 0) return TaskRecord{};

    // The size limit + 1 requires the terminator to lie inside the field; a full 19-character name
    // ends in a NUL at byte 31.
    const auto fileName = FieldText(bytes, kFileNameAt, kMaxTaskFileName + 1);
    const auto urlPath = FieldText(bytes, kUrlPathAt, kMaxTaskUrlPath + 1);
    if (!fileName || !urlPath) return std::nullopt;
    // An empty file name is accepted; only a non-empty one must be usable.
    if (!fileName->empty() && !IsUsableFileName(*fileName)) return std::nullopt;
    if (!IsTaskUrlPath(*urlPath)) return std::nullopt;
    record.fileName = *fileName;
    record.urlPath = *urlPath;

    const std::size_t nameLength = bytes[kNameLengthAt];
    if (nameLength > kMaxTaskDisplayName) return std::nullopt;
    // The loop reads nameLength + 1 units. For a length of 3, units 0-2 must be nonzero and unit 3
    // must be 0. At most 160 + 2 × 39 + 2 = 240 bytes are read.
    for (std::size_t i = 0; i <= nameLength; ++i) {
        const char16_t unit = static_cast<char16_t>(ReadLe16(bytes, kDisplayNameAt + 2 * i));
        if ((unit == 0) != (i == nameLength)) return std::nullopt;
        if (i < nameLength) record.displayName += unit;
    }
    return record;
}

}  // namespace vane
