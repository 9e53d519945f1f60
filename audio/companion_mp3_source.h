// Opening the MP3 audio of a courseware or of any file named by a device path.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "audio/audio_source.h"
#include "audio/mp3_source.h"

namespace vane {

struct AppContext;
struct CourseRef;

// The MP3 source on the file at a device path, reading only its first
// byteLimit bytes; null when the file is missing or holds no MPEG audio.
std::unique_ptr<Mp3Source> OpenMp3SourceAtPath(AppContext& ctx, std::u16string_view path,
                                               std::uint64_t byteLimit = kWholeFile);

// The companion audio of a courseware: for a courseware file, the file of the
// same path whose last three characters are "mp3"; for a courseware embedded
// behind its audio, the bytes of the container before the embedded tag.
// Null when there is none.
std::unique_ptr<Mp3Source> OpenMp3Source(AppContext& ctx, const CourseRef& ref);

// The bytes in front of the tag of a courseware embedded at the end of the
// file, nullopt when the file holds none.
std::optional<std::uint64_t> AudioBytesBeforeEmbeddedCourse(File& file);

}  // namespace vane
