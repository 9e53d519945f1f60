// The desktop's file associations, written into the user's own data folder
// only: a desktop entry that opens the file types with the running program, a
// MIME package that names them by their extensions, and the program's icon in
// the user's hicolor theme. Never a system-wide file, never the user's choice
// of default programs.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vane::posix {

struct DesktopFileType {
    std::string extension;    // ".qel"
    std::string description;  // UTF-8
    std::string mimeType;
};

struct DesktopRegistration {
    std::filesystem::path dataHome;  // the user's data folder (DataHome())
    std::string program;             // "penvane": names the entry, the MIME package and the icon
    std::string title;               // the entry's name, UTF-8
    std::string executable;          // the running program's absolute path, as its bytes
    std::vector<DesktopFileType> types;
    std::string icon;                // the icon as SVG; none is written when empty
};

enum class RegistrationResult {
    Refused,     // the executable's path cannot be written into an entry: nothing written
    Unchanged,   // every file was there already, as it would be written
    Changed,     // a file was written; the desktop's databases were brought up to date
    Incomplete,  // a file could not be written
};

// Runs one of the desktop database tools, given as an argument vector.
using DesktopToolRunner = std::function<void(const std::vector<std::string>& argv)>;

// The Exec value that starts executable with one file: the path in double
// quotes, with ", `, $ and \ escaped by a backslash and % doubled, then the
// string escapes applied (so a backslash is written twice), then " %f".
// nullopt for a path that is not absolute, not valid UTF-8 or holds a
// control character.
std::optional<std::string> DesktopExecValue(std::string_view executable);

// The contents of the three files.
std::string DesktopEntryText(const DesktopRegistration& registration, std::string_view exec);
std::string MimePackageText(const DesktopRegistration& registration);

// Writes under dataHome: applications/PROGRAM.desktop,
// mime/packages/PROGRAM.xml and icons/hicolor/scalable/apps/PROGRAM.svg, each
// only when it is missing or different, through a new temporary file renamed
// over it. After a change runs "update-mime-database" on the mime folder and
// "update-desktop-database" on the applications folder.
RegistrationResult RegisterDesktopFileTypes(const DesktopRegistration& registration,
                                            const DesktopToolRunner& runTool);

// Runs a tool to its end (a few seconds at most), quietly; a tool that is
// not installed is skipped.
void RunDesktopTool(const std::vector<std::string>& argv);

// The running program's path; empty when it cannot be read or no longer
// names a file.
std::string RunningExecutable();

}  // namespace vane::posix
