// The demo library's listening course: a short dialogue in two chapters with
// translations, notes, timed words and a picture, and its companion audio:
// the dialogue spoken by espeak-ng (encoded by lame), each sentence's times
// taken from its samples; silent audio at 1.2 s a sentence when the two
// programs are not there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace vane::qelgen {

// Writes listening.qel and listening.mp3 into folder; false when a file
// cannot be written. spoken tells whether the audio speaks.
bool WriteDemoListening(const std::filesystem::path& folder, bool& spoken);

// Writes the same dialogue as the courseware file courseware, under the title
// and course id given, with its audio beside it (the same name ending in
// .mp3).
bool WriteDialogueCourse(const std::filesystem::path& courseware, const std::u16string& title,
                         std::uint32_t courseId, bool& spoken);

}  // namespace vane::qelgen
