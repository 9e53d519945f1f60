// The command line of qelinspect: --json and at most one of --audio,
// --package and --index, in any order, and the files; "--" ends the options.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vane {

// What is inspected: courseware files, or one audio file, package or index.
enum class InspectKind { Courseware, Audio, Package, Index };

struct InspectRequest {
    InspectKind kind = InspectKind::Courseware;
    bool json = false;
    std::vector<std::string> files;
};

// The request of the arguments (the program's name left out); nullopt on a
// misuse: an unknown option, two kinds, no file, or more than one file for
// an audio file, package or index.
std::optional<InspectRequest> ParseInspectArguments(std::span<const std::string_view> arguments);

}  // namespace vane
