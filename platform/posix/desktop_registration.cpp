/*
 * Registers file associations under the user's data folder. DesktopExecValue checks and quotes the
 * executable path, DesktopEntryText and MimePackageText build the file contents, and
 * RegisterDesktopFileTypes compares each wanted file with what is on disk. It replaces only those
 * that differ, through a synced temporary file renamed over the old one, and runs the database
 * tools once after any change. RunDesktopTool fits the DesktopToolRunner type, and
 * RunningExecutable supplies an executable path.
 */
#include "platform/posix/desktop_registration.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

#include "platform/posix/launcher.h"
#include "platform/posix/unique_fd.h"
#include "platform/utf8.h"

namespace vane::posix {
namespace {

namespace fs = std::filesystem;

constexpr int kToolTimeoutMs = 10000;

// C0 controls, DEL and the C1 range; tested on UTF-16 units, so a C1 character is caught although
// its UTF-8 form is two bytes.
bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// A value of the string type: backslash, newline, tab and carriage return escaped.
std::string DesktopString(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// Escapes what would end text or a double-quoted attribute; the single quote is kept, since every
// attribute written here is double-quoted.
std::string XmlText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// True when the file holds exactly content; a link, or anything that cannot
// be read, counts as different and is replaced.
bool HoldsAlready(const fs::path& path, std::string_view content) {
    // O_NOFOLLOW makes open fail on a link, so a link reads as different.
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.Valid()) return false;
    std::string held;
    std::array<char, 4096> buffer{};
    // Stops once more bytes are held than content has, so a large file is never read whole: for 10
    // bytes of content and a 5000-byte file, the first 4096-byte read ends the loop and the
    // comparison fails.
    while (held.size() <= content.size()) {
        const ssize_t got = ::read(fd.Get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        held.append(buffer.data(), static_cast<std::size_t>(got));
    }
    return held == content;
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t put = ::write(fd, content.data(), content.size());
        if (put < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as failure, so the loop cannot spin forever.
        if (put <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// The content in a new temporary file beside path, synced, then renamed over it.
bool ReplaceAtomically(const fs::path& path, std::string_view content) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (error) return false;
    // The temporary file sits in the same folder so that rename stays on one file system; the
    // leading dot hides it.
    std::string temporary = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    UniqueFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.Valid()) return false;
    // mkostemp creates the file as 0600, hence fchmod; fsync before rename leaves the old or the
    // new content after a crash; Close is checked because close can report a failed write.
    const bool written = ::fchmod(fd.Get(), 0644) == 0 && WriteAll(fd.Get(), content) &&
                         ::fsync(fd.Get()) == 0 && fd.Close();
    if (written && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

}  // namespace

std::optional<std::string> DesktopExecValue(std::string_view executable) {
    const std::optional<std::u16string> text = Utf8ToUtf16(executable);
    if (!text || !executable.starts_with('/')) return std::nullopt;
    for (const char16_t c : *text) {
        if (IsControl(c)) return std::nullopt;
    }
    std::string quoted = "\"";
    for (const char c : executable) {
        // Inside double quotes these four characters need a backslash, and % is doubled so it is
        // not read as a field code: /opt/a$b%c becomes "/opt/a\$b%%c", then DesktopString doubles
        // the backslash, giving "/opt/a\\$b%%c" %f.
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return DesktopString(quoted) + " %f";
}

std::string DesktopEntryText(const DesktopRegistration& registration, std::string_view exec) {
    std::string mimeTypes;
    // Each type is followed by ';', as the list form wants; with no types, MimeType is empty.
    for (const DesktopFileType& type : registration.types) mimeTypes += type.mimeType + ";";
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.4\n"
           "Name=" + DesktopString(registration.title) + "\n"
           "Exec=" + std::string(exec) + "\n"
           "Icon=" + registration.program + "\n"
           "Terminal=false\n"
           "NoDisplay=true\n"
           "MimeType=" + mimeTypes + "\n";
}

std::string MimePackageText(const DesktopRegistration& registration) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const DesktopFileType& type : registration.types) {
        text += "  <mime-type type=\"" + XmlText(type.mimeType) + "\">\n";
        text += "    <comment>" + XmlText(type.description) + "</comment>\n";
        text += "    <icon name=\"" + XmlText(registration.program) + "\"/>\n";
        text += "    <glob pattern=\"*" + XmlText(type.extension) + "\"/>\n";
        text += "  </mime-type>\n";
    }
    return text + "</mime-info>\n";
}

RegistrationResult RegisterDesktopFileTypes(const DesktopRegistration& registration,
                                            const DesktopToolRunner& runTool) {
    const std::optional<std::string> exec = DesktopExecValue(registration.executable);
    if (!exec) return RegistrationResult::Refused;
    const fs::path& home = registration.dataHome;
    const std::string& name = registration.program;
    struct Wanted {
        fs::path path;
        std::string content;
    };
    std::vector<Wanted> files = {
        {home / "applications" / (name + ".desktop"), DesktopEntryText(registration, *exec)},
        {home / "mime" / "packages" / (name + ".xml"), MimePackageText(registration)},
    };
    if (!registration.icon.empty())
        files.push_back({home / "icons" / "hicolor" / "scalable" / "apps" / (name + ".svg"), registration.icon});

    bool changed = false;
    bool complete = true;
    for (const Wanted& file : files) {
        // A file already as wanted counts neither as changed nor as failed.
        if (HoldsAlready(file.path, file.content)) continue;
        const bool written = ReplaceAtomically(file.path, file.content);
        changed = changed || written;
        // Both flags can be set at once: the tools still run after a partial write, and Incomplete
        // takes precedence over Changed.
        complete = complete && written;
    }
    if (changed) {
        runTool({"update-mime-database", (home / "mime").string()});
        runTool({"update-desktop-database", (home / "applications").string()});
    }
    if (!complete) return RegistrationResult::Incomplete;
    return changed ? RegistrationResult::Changed : RegistrationResult::Unchanged;
}

void RunDesktopTool(const std::vector<std::string>& argv) { RunToEnd(argv, kToolTimeoutMs); }

std::string RunningExecutable() {
    std::error_code error;
    const fs::path path = fs::read_symlink("/proc/self/exe", error);
    struct stat info {};
    // stat confirms that the link's target still names a regular file; a replaced or deleted
    // executable gives an empty path.
    if (error || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return path.string();
}

}  // namespace vane::posix
