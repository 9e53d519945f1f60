/*
 * Parses command-line arguments into an InspectRequest: "--json" and at most one kind option set
 * its fields, every other argument is a file, and "--" ends the options. Nullopt is returned for
 * an unknown option, a second kind option, no files, or several files with a kind other than
 * courseware.
 */
#include "apps/qelinspect/inspect_options.h"

namespace vane {

namespace {

std::optional<InspectKind> KindOption(std::string_view argument) {
    if (argument == "--audio") return InspectKind::Audio;
    if (argument == "--package") return InspectKind::Package;
    if (argument == "--index") return InspectKind::Index;
    return std::nullopt;
}

}  // namespace

std::optional<InspectRequest> ParseInspectArguments(std::span<const std::string_view> arguments) {
    InspectRequest request;
    bool kindGiven = false;
    bool options = true;
    for (const std::string_view argument : arguments) {
        // After "--" no argument is taken as a kind, so "--audio" there becomes a file name.
        const std::optional<InspectKind> kind = options ? KindOption(argument) : std::nullopt;
        if (options && argument == "--") {
            options = false;
        } else if (options && argument == "--json") {
            request.json = true;
        } else if (kind) {
            if (kindGiven) return std::nullopt;
            kindGiven = true;
            request.kind = *kind;
        } else if (options && argument.size() > 1 && argument[0] == '-') {
            return std::nullopt;
        } else {
            request.files.emplace_back(argument);
        }
    }
    if (request.files.empty()) return std::nullopt;
    // Only the courseware kind accepts several files; the other kinds take exactly one.
    if (request.kind != InspectKind::Courseware && request.files.size() > 1) return std::nullopt;
    return request;
}

}  // namespace vane
