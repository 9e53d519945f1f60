#include "platform/posix/device_paths.h"
#include "platform/utf8.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace vane::posix {

namespace fs = std::filesystem;

namespace {

constexpr char16_t kSeparator = u'\\';
constexpr std::u16string_view kHostName = u"Host";
constexpr std::u16string_view kCardName = u"Storage Card";

// Simple lower-casing: ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic and
// the full-width Latin letters, enough for the names courseware uses.
char16_t FoldCase(char16_t c) {
    if (c < 0x80) {
        return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    }
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F) || (c >= 0xFF21 && c <= 0xFF3A)) {
        return static_cast<char16_t>(c + 32);
    }
    if (c >= 0x400 && c <= 0x40F) {
        return static_cast<char16_t>(c + 80);
    }
    if (c == 0x178) {
        return 0xFF;
    }
    const bool evenUpper =
        (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenUpper && c % 2 == 0) || (oddUpper && c % 2 == 1)) {
        return static_cast<char16_t>(c + 1);
    }
    return c;
}

bool EqualFolded(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

// The card index that a top-level name selects ("Storage Card" 0,
// "Storage Card2" 1, ...), or nullopt for any other name.
std::optional<std::size_t> CardIndex(std::u16string_view name) {
    if (name.size() < kCardName.size() ||
        !EqualFolded(name.substr(0, kCardName.size()), kCardName)) {
        return std::nullopt;
    }
    const std::u16string_view digits = name.substr(kCardName.size());
    if (digits.empty()) {
        return 0;
    }
    if (digits.size() > 4 || digits[0] < u'2' || digits[0] > u'9') {
        return std::nullopt;
    }
    std::size_t number = 0;
    for (const char16_t d : digits) {
        if (d < u'0' || d > u'9') {
            return std::nullopt;
        }
        number = number * 10 + static_cast<std::size_t>(d - u'0');
    }
    return number - 1;
}

// The name in the open folder that matches name case-insensitively: the
// exact name when it exists, else the first match in byte order; nullopt when
// none does. Links are seen as entries, never followed.
std::optional<std::string> FindEntryAt(int folder, const std::string& name,
                                       std::u16string_view name16) {
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        return name;
    }
    // A descriptor of its own, so that reading does not move folder's position.
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (dir == nullptr) {
        if (listing >= 0) {
            ::close(listing);
        }
        return std::nullopt;
    }
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view candidate = entry->d_name;
        if (best && candidate >= *best) {
            continue;
        }
        const auto candidate16 = Utf8ToUtf16(candidate);
        if (candidate16 && EqualFolded(*candidate16, name16)) {
            best = std::string(candidate);
        }
    }
    ::closedir(dir);
    return best;
}

// A handle on a folder for looking names up in it: it needs only the right
// to pass through the folder, not to read it.
UniqueFd OpenFolderAt(int folder, const char* name, int flags) {
    int fd;
    do {
        fd = ::openat(folder, name, O_PATH | O_DIRECTORY | O_CLOEXEC | flags);
    } while (fd < 0 && errno == EINTR);
    return UniqueFd(fd);
}

fs::path Normalised(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) {
        absolute = path;
    }
    absolute = absolute.lexically_normal();
    if (!absolute.has_filename() && absolute.has_relative_path()) {
        absolute = absolute.parent_path();
    }
    return absolute;
}

// The names of an absolute path after its root.
std::vector<std::string> Components(const fs::path& path) {
    std::vector<std::string> names;
    for (const fs::path& part : path.relative_path()) {
        if (!part.empty()) {
            names.push_back(part.string());
        }
    }
    return names;
}

// "Storage Card" for the first card, "Storage Card2" for the second, ...
std::u16string CardName(std::size_t index) {
    std::u16string name(kCardName);
    if (index > 0) {
        for (const char digit : std::to_string(index + 1)) {
            name += static_cast<char16_t>(digit);
        }
    }
    return name;
}

// The host folder that a top-level device name stands for when it is not a
// name under the device root: "/" for \Host, a card folder for its card.
std::optional<fs::path> ReservedRoot(const DeviceRoots& roots, std::u16string_view name) {
    if (EqualFolded(name, kHostName)) {
        return fs::path("/");
    }
    if (const auto card = CardIndex(name); card && *card < roots.cards.size()) {
        return roots.cards[*card];
    }
    return std::nullopt;
}

// The root holding an absolute path given by its names: 0 the device root,
// i + 1 card i, the most specific one winning; length receives its name count.
std::optional<std::size_t> HoldingRoot(const DeviceRoots& roots,
                                       const std::vector<std::string>& names, std::size_t& length) {
    std::optional<std::size_t> best;
    for (std::size_t r = 0; r <= roots.cards.size(); ++r) {
        const std::vector<std::string> root =
            Components(r == 0 ? roots.deviceRoot : roots.cards[r - 1]);
        if (root.size() <= names.size() && (!best || root.size() > length) &&
            std::equal(root.begin(), root.end(), names.begin())) {
            best = r;
            length = root.size();
        }
    }
    return best;
}

// Appends "\name" for each name, or returns false for a name the device cannot hold.
bool AppendNames(std::u16string& out, const std::vector<std::string>& names, std::size_t from) {
    for (std::size_t i = from; i < names.size(); ++i) {
        const auto name = Utf8ToUtf16(names[i]);
        if (!name || name->find(kSeparator) != std::u16string::npos) {
            return false;
        }
        out += kSeparator;
        out += *name;
    }
    return true;
}

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string UserName() {
    if (const passwd* entry = ::getpwuid(::getuid());
        entry != nullptr && entry->pw_name != nullptr) {
        return entry->pw_name;
    }
    return EnvOrEmpty("USER");
}

bool MakeFolder(const fs::path& path, mode_t mode) {
    if (::mkdir(path.c_str(), mode) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A device name and its host spelling as given.
struct DeviceName {
    std::string host;
    std::u16string_view device;
};

// A device path as the host folder it is rooted in (the device root, a card's
// folder, or "/" for \Host) and the names below that folder.
struct RootedPath {
    fs::path root;
    std::vector<DeviceName> names;
};

// nullopt for a path that is not absolute or holds a name the device cannot
// hold; a trailing separator is allowed.
std::optional<RootedPath> SplitDevicePath(const DeviceRoots& roots,
                                          std::u16string_view devicePath) {
    if (devicePath.empty() || devicePath[0] != kSeparator) {
        return std::nullopt;
    }
    RootedPath rooted{roots.deviceRoot, {}};
    std::u16string_view rest = devicePath.substr(1);
    bool first = true;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(kSeparator), rest.size());
        const std::u16string_view name = rest.substr(0, end);
        rest = end < rest.size() ? rest.substr(end + 1) : std::u16string_view();
        auto host = IsValidDeviceName(name) ? Utf16ToUtf8(name) : std::nullopt;
        if (!host) {
            return std::nullopt;
        }
        const std::optional<fs::path> reserved =
            first ? ReservedRoot(roots, name) : std::optional<fs::path>();
        first = false;
        if (reserved) {
            rooted.root = *reserved;
        } else {
            rooted.names.push_back({std::move(*host), name});
        }
    }
    return rooted;
}

// Opens the root, following links, then the first count names below it
// without following any.
UniqueFd WalkNoFollow(const RootedPath& rooted, std::size_t count) {
    UniqueFd folder = OpenFolderAt(AT_FDCWD, rooted.root.c_str(), 0);
    for (std::size_t i = 0; i < count && folder.Valid(); ++i) {
        const DeviceName& name = rooted.names[i];
        const std::optional<std::string> found =
            FindEntryAt(folder.Get(), name.host, name.device);
        folder = found ? OpenFolderAt(folder.Get(), found->c_str(), O_NOFOLLOW) : UniqueFd();
    }
    return folder;
}

}  // namespace

bool IsValidDeviceName(std::u16string_view name) {
    if (name.empty() || name == u"." || name == u"..") {
        return false;
    }
    return name.find(u'\0') == std::u16string_view::npos &&
           name.find(u'/') == std::u16string_view::npos;
}

DevicePathMap::DevicePathMap(DeviceRoots roots) : roots_(std::move(roots)) {
    roots_.deviceRoot = Normalised(roots_.deviceRoot);
    for (fs::path& card : roots_.cards) {
        card = Normalised(card);
    }
}

std::optional<fs::path> DevicePathMap::ToHost(std::u16string_view devicePath) const {
    const std::optional<RootedPath> rooted = SplitDevicePath(roots_, devicePath);
    if (!rooted) {
        return std::nullopt;
    }
    fs::path host = rooted->root;
    // Each folder is held open while the next name is looked up in it; once a
    // name is missing, the rest keep the case given.
    UniqueFd folder = OpenFolderAt(AT_FDCWD, host.c_str(), 0);
    for (std::size_t i = 0; i < rooted->names.size(); ++i) {
        const DeviceName& name = rooted->names[i];
        std::optional<std::string> found;
        if (folder.Valid()) {
            found = FindEntryAt(folder.Get(), name.host, name.device);
        }
        host /= found ? *found : name.host;
        if (found && i + 1 < rooted->names.size()) {
            folder = OpenFolderAt(folder.Get(), found->c_str(), 0);
        } else {
            folder.Reset();
        }
    }
    return host;
}

UniqueFd DevicePathMap::OpenFolderNoFollow(std::u16string_view devicePath) const {
    const std::optional<RootedPath> rooted = SplitDevicePath(roots_, devicePath);
    return rooted ? WalkNoFollow(*rooted, rooted->names.size()) : UniqueFd();
}

bool DevicePathMap::IsHostPath(std::u16string_view devicePath) {
    if (devicePath.empty() || devicePath[0] != kSeparator) return false;
    const std::u16string_view rest = devicePath.substr(1);
    return EqualFolded(rest.substr(0, std::min(rest.find(kSeparator), rest.size())), kHostName);
}

UniqueFd DevicePathMap::OpenParentNoFollow(std::u16string_view devicePath,
                                           std::string& name) const {
    const std::optional<RootedPath> rooted = SplitDevicePath(roots_, devicePath);
    if (!rooted || rooted->names.empty()) {
        return UniqueFd();
    }
    UniqueFd parent = WalkNoFollow(*rooted, rooted->names.size() - 1);
    if (parent.Valid()) {
        const DeviceName& last = rooted->names.back();
        name = FindEntryAt(parent.Get(), last.host, last.device).value_or(last.host);
    }
    return parent;
}

std::u16string DevicePathMap::ToDevice(const fs::path& hostPath) const {
    const std::vector<std::string> names = Components(Normalised(hostPath));
    std::size_t length = 0;
    std::optional<std::size_t> root = HoldingRoot(roots_, names, length);
    // A name under the device root that the device reads as \Host or as a card
    // is reached through \Host instead.
    if (root == 0u && length < names.size()) {
        const auto top = Utf8ToUtf16(names[length]);
        if (top && ReservedRoot(roots_, *top)) {
            root.reset();
        }
    }
    std::u16string device;
    if (!root) {
        device = std::u16string(1, kSeparator) + std::u16string(kHostName);
        length = 0;
    } else if (*root > 0) {
        device = kSeparator + CardName(*root - 1);
    }
    if (!AppendNames(device, names, length)) {
        return {};
    }
    return device.empty() ? std::u16string(1, kSeparator) : device;
}

std::vector<std::u16string> DevicePathMap::CardFolders() const {
    std::vector<std::u16string> folders;
    for (std::size_t i = 0; i < roots_.cards.size(); ++i) folders.push_back(kSeparator + CardName(i));
    return folders;
}

fs::path DataHome() {
    const fs::path data = EnvOrEmpty("XDG_DATA_HOME");
    if (!data.empty() && data.is_absolute()) {
        return data;
    }
    fs::path home = EnvOrEmpty("HOME");
    if (home.empty()) {
        const passwd* entry = ::getpwuid(::getuid());
        home = entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/";
    }
    return home / ".local" / "share";
}

fs::path DefaultDeviceRoot(Edition edition) {
    if (const std::string root = EnvOrEmpty("VANE_DEVICE_ROOT"); !root.empty()) {
        return root;
    }
    return DataHome() / ProgramName(edition);
}

std::vector<fs::path> DiscoverStorageCards() {
    std::vector<fs::path> cards;
    const std::string user = UserName();
    if (user.empty() || user.find('/') != std::string::npos || user == "." || user == "..") {
        return cards;
    }
    for (const fs::path& base : {fs::path("/media") / user, fs::path("/run/media") / user}) {
        DIR* dir = ::opendir(base.c_str());
        if (dir == nullptr) {
            continue;
        }
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..") {
                continue;
            }
            const fs::path card = base / name;
            struct stat info {};
            if (::stat(card.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
                ::access(card.c_str(), R_OK | X_OK) == 0) {
                cards.push_back(card);
            }
        }
        ::closedir(dir);
    }
    std::sort(cards.begin(), cards.end());
    return cards;
}

bool PrepareDeviceRoot(const fs::path& deviceRoot) {
    const fs::path root = Normalised(deviceRoot);
    fs::path partial = root.root_path();
    for (const fs::path& part : root.relative_path()) {
        partial /= part;
        if (!MakeFolder(partial, 0700)) {
            return false;
        }
    }
    return MakeFolder(root / "My Documents", 0755);
}

}  // namespace vane::posix
