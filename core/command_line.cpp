/*
 * Turns the program's arguments into options, a help request or an error, builds the usage text,
 * and picks the courseware among UTF-16 arguments. ParseCommandLine matches each argument that
 * starts with a dash against kOptions, takes the next argument as its value and passes it to
 * StoreValue, which writes it into CommandLineOptions; every other argument is kept as a file.
 * CommandLineUsage lists only the profiles of the given edition. ExtractCoursewarePath scans
 * twice, so a .qel anywhere wins over an earlier .qep.
 */
#include "core/command_line.h"

#include <algorithm>

#include "base/text_convert.h"

namespace vane {
namespace {

enum class Option { Help, Profile, DeviceRoot, Card, Settings };

struct OptionName {
    std::string_view name;
    Option option;
};

// Names are matched whole and with case, and two names may share one Option, as -h and --help do;
// a "--name=value" argument matches nothing and is reported as unknown.
constexpr OptionName kOptions[] = {
    {"--help", Option::Help},         {"-h", Option::Help},
    {"--profile", Option::Profile},
    {"--device-root", Option::DeviceRoot}, {"--card", Option::Card},
    {"--settings", Option::Settings},
};

// --card appends, so repeated cards add up, while --device-root and --settings overwrite, so the
// last one given wins; Profile is stored by the caller after its lookup, and Help never reaches
// here.
void StoreValue(Option option, std::string_view value, CommandLineOptions& options) {
    switch (option) {
    case Option::DeviceRoot: options.deviceRoot = value; break;
    case Option::Card: options.cards.emplace_back(value); break;
    case Option::Settings: options.settingsFile = value; break;
    case Option::Help:
    case Option::Profile: break;
    }
}

// The name must be longer than the extension, so a bare ".qel" does not count; the tail is
// compared ignoring ASCII case, so "A.QEL" matches u".qel".
bool EndsWithExtension(std::u16string_view name, std::u16string_view extension) {
    return name.size() > extension.size() &&
           EqualIgnoringAsciiCase(name.substr(name.size() - extension.size()), extension);
}

std::optional<std::size_t> FirstWithExtension(std::span<const std::u16string> arguments,
                                              std::u16string_view extension) {
    for (std::size_t i = 0; i < arguments.size(); ++i)
        if (EndsWithExtension(arguments[i], extension)) return i;
    return std::nullopt;
}

}  // namespace

// The profile starts at the edition's default so a run without --profile still has one. Parsing
// stops at the first --help or error, and files and options already read stay in parsed.options.
ParsedCommandLine ParseCommandLine(Edition edition, std::span<const std::string_view> arguments) {
    ParsedCommandLine parsed;
    parsed.options.profile = &DefaultProfile(edition);
    // Sets the request and message, for example "<program>: unknown option --x", and returns a
    // copy of parsed so every error path can return it directly.
    const auto fail = [&](std::string_view what, std::string_view subject) {
        parsed.request = CommandLineRequest::Error;
        parsed.error = std::string(ProgramName(edition)) + ": " + std::string(what) +
                       std::string(subject);
        return parsed;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // A lone "-" is a file name, like anything that does not begin with "-".
        if (argument.size() < 2 || !argument.starts_with('-')) {
            parsed.options.files.emplace_back(argument);
            continue;
        }
        const auto* known = std::ranges::find(kOptions, argument, &OptionName::name);
        if (known == std::ranges::end(kOptions)) return fail("unknown option ", argument);
        // Help is answered at once, even when later arguments would be errors.
        if (known->option == Option::Help) {
            parsed.request = CommandLineRequest::Help;
            return parsed;
        }
        // Every other option needs a value, so "--card" given last fails here. The next argument
        // is taken even when it starts with "-": "--card --help" stores "--help" as a card folder.
        if (i + 1 >= arguments.size()) return fail("a value must follow ", argument);
        const std::string_view value = arguments[++i];
        if (known->option == Option::Profile) {
            // StoreValue then ignores Profile, so this lookup is the only place the profile is
            // set.
            parsed.options.profile = FindProfile(edition, value);
            if (parsed.options.profile == nullptr) return fail("unknown profile ", value);
        }
        StoreValue(known->option, value, parsed.options);
    }
    return parsed;
}

std::string CommandLineUsage(Edition edition, std::string_view settingsFile,
                             std::string_view deviceRoot) {
    const std::string program(ProgramName(edition));
    std::string profiles;
    // Profiles are joined with ", " in AllProfiles order. If this edition has profiles A and B,
    // the list reads "A, B".
    for (const ScreenProfile& profile : AllProfiles()) {
        if (profile.edition != edition) continue;
        if (!profiles.empty()) profiles += ", ";
        profiles += profile.name;
    }
    const auto byDefault = [](std::string_view path) {
        return path.empty() ? std::string() : " (default " + std::string(path) + ")";
    };
    return "Usage: " + program + " [options] [file...]\n" +
           "  --profile NAME     screen profile: " + profiles + " (default " +
           std::string(DefaultProfile(edition).name) + ")\n" +
           "  --device-root DIR  folder holding the device's files" + byDefault(deviceRoot) + "\n" +
           "  --card DIR         folder shown as a storage card (repeatable)\n"
           "  --settings FILE    settings file" + byDefault(settingsFile) + "\n" +
           "  -h, --help         show this text\n"
           "A courseware (.qel) or package (.qep) among the files is opened.\n";
}

// .qel is preferred whatever its position: for {"x.qep", "y.qel"} the result is 1, and for
// {"x.qep"} it is 0.
std::optional<std::size_t> ExtractCoursewarePath(std::span<const std::u16string> arguments) {
    if (auto courseware = FirstWithExtension(arguments, u".qel")) return courseware;
    return FirstWithExtension(arguments, u".qep");
}

}  // namespace vane
