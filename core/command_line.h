// The command line: the program's options, read before the toolkit starts,
// and the courseware named among the files.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "profiles/screen_profile.h"

namespace vane {

// What the options ask for; host paths are kept as the bytes given.
struct CommandLineOptions {
    const ScreenProfile* profile = nullptr;  // the edition's default unless --profile
    std::string deviceRoot;                  // empty: the edition's default
    std::vector<std::string> cards;
    std::string settingsFile;  // empty: the user's config folder
    std::vector<std::string> files;
};

enum class CommandLineRequest { Run, Help, Error };

struct ParsedCommandLine {
    CommandLineRequest request = CommandLineRequest::Run;
    CommandLineOptions options;
    std::string error;  // the message when request is Error
};

// Reads the arguments after the program's name, in order: --help asks for
// the usage; an unknown option (anything else beginning with "-"), a missing
// value or a profile the edition does not have is an error; any other
// argument is a file.
ParsedCommandLine ParseCommandLine(Edition edition, std::span<const std::string_view> arguments);
// The usage text that --help prints, and an error after its message, with
// the settings file and device root used when no option names them (an
// empty one is left out).
std::string CommandLineUsage(Edition edition, std::string_view settingsFile,
                             std::string_view deviceRoot);

// Index of the first argument naming a courseware (".qel" at the end of the
// name, any letter case), else of the first naming a package (".qep").
std::optional<std::size_t> ExtractCoursewarePath(std::span<const std::u16string> arguments);

}  // namespace vane
