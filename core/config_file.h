// qel.cfg: every per-user record that does not live in a courseware file, at
// fixed offsets of a file of fixed size. Records are read and written in place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/mode_settings.h"
#include "course/course_ref.h"

namespace vane {

struct AppContext;

namespace config {
constexpr char16_t kFileName[] = u"qel.cfg";
constexpr char16_t kSetAsideSuffix[] = u".bad";
constexpr std::size_t kSize = 14867;
constexpr std::uint8_t kMarker = 88;
constexpr std::uint64_t kModeSettingsOffset = 25;
constexpr std::size_t kModeSettingsSize = std::tuple_size_v<ModeSettingsBytes>;
constexpr std::uint64_t kLastCoursewareOffset = 121;
constexpr std::size_t kLastCoursewareSlot = 200;
constexpr std::uint64_t kDictionarySelectionOffset = 1721;
constexpr std::size_t kDictionaryRecords = 4;
constexpr std::size_t kDictionaryRecordSize = 200;
constexpr std::uint64_t kQueryHistoryOffset = 2521;
constexpr std::size_t kQueryHistorySize = 2102;
constexpr std::uint64_t kVocabularyUsedOffset = 4623;
constexpr std::uint64_t kVocabularyCountOffset = 4625;
constexpr std::uint64_t kVocabularyDataOffset = 4627;
constexpr std::size_t kVocabularyDataSize = 10240;
constexpr int kModeCount = 8;

constexpr std::uint64_t ModeSettingsOffset(int mode) {
    return kModeSettingsOffset + kModeSettingsSize * static_cast<std::uint64_t>(mode);
}
constexpr std::uint64_t LastCoursewareOffset(int mode) {
    return kLastCoursewareOffset + kLastCoursewareSlot * mode;
}
}  // namespace config

enum class ConfigState { Existing, Fresh };

// Opens qel.cfg in dataFolder into ctx.configFile (created when missing); a
// symbolic link in its place is set aside as "qel.cfg.bad" and a new file made.
bool OpenConfigFile(AppContext& ctx, std::u16string_view dataFolder);
// Checks the marker of the open file. An empty file, or one of another kind
// (kept aside as "qel.cfg.bad" first, since it may hold the learner's data),
// is rewritten fresh; a short file with the marker is padded with zeros.
// nullopt when the file could not be read or written.
std::optional<ConfigState> CheckConfigMarker(AppContext& ctx, std::u16string_view dataFolder);

// A mode's settings with every byte in its documented range; a record that is
// not reads as not initialised (byte 0 cleared) so the screen's defaults apply.
bool ModeSettingsValid(int mode, const ModeSettingsBytes& bytes);

// Reads (read 1) or writes (read 0) the current mode's settings; the home
// screen has none. Returns the bytes transferred.
std::size_t ReadWriteModeSettings(AppContext& ctx, int read);
// Reads or writes the last courseware of mode. A read of a damaged record
// gives an empty reference; writing an empty reference touches only its
// first 4 bytes. Returns the bytes transferred.
std::size_t ReadWriteLastCourseware(AppContext& ctx, CourseRef& courseRef, int mode, int read);

using DictionarySelection = std::array<CourseRef, config::kDictionaryRecords>;

// A copy of the dictionary choice, or nullopt when it could not be read.
std::optional<DictionarySelection> AccessDictionarySelection(AppContext& ctx);
// Stores the chosen rows (null: none) over the copy block: records that
// name another file are replaced, a missing choice empties its record. A
// change of the voice library (record 3) clears voiceLibraryTried; any change
// sets dictionaryStatus 0 and writes the records back. A row whose path does
// not fit a record is left out. Returns false when the write failed.
bool AccessDictionarySelection(AppContext& ctx, DictionarySelection& block,
                               const std::array<const CourseRef*, 4>& selection);

}  // namespace vane
