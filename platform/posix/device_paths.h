// The device file system: device paths (UTF-16, backslashes, rooted at "\")
// mapped onto host folders.
//   \My Documents\...   -> <device root>/My Documents/...
//   \Storage Card\...   -> first card folder; \Storage Card2 the second, ...
//   \Host\a\b           -> /a/b (any other host path)
//   any other \X\...    -> <device root>/X/...
// Each component is looked up case-insensitively, keeping the case that exists.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/unique_fd.h"
#include "profiles/screen_profile.h"

namespace vane::posix {

struct DeviceRoots {
    std::filesystem::path deviceRoot;
    std::vector<std::filesystem::path> cards;
};

class DevicePathMap {
public:
    explicit DevicePathMap(DeviceRoots roots);

    // The host path of a device path, or nullopt for a path that is not
    // absolute, holds "." or ".." components, an empty component (a trailing
    // separator aside), a NUL or a '/', or a name that is not valid text.
    // "\Storage CardN" names a card only while there are N cards. Missing
    // components keep the case given.
    std::optional<std::filesystem::path> ToHost(std::u16string_view devicePath) const;
    // The folder a device path names, opened (for use as the base of *at
    // calls) without passing through a symbolic link at any step below its
    // root: the device root or a card's folder, which may itself be a link,
    // as may the folders above it. Invalid when a name on the way is missing,
    // not a folder or a link.
    UniqueFd OpenFolderNoFollow(std::u16string_view devicePath) const;
    // The folder holding the path's last name, opened the same way; name
    // receives the host name of that last component (the existing entry's
    // case, else as given). Invalid for the root itself.
    UniqueFd OpenParentNoFollow(std::u16string_view devicePath, std::string& name) const;
    // Whether the path lies under "\Host": a host path named from outside the
    // device, whose folders are where the user found the file.
    static bool IsHostPath(std::u16string_view devicePath);
    // The device path of a host path (made absolute first): "\..." inside the
    // device root, "\Storage Card..." inside a card, else "\Host\...". Empty when
    // a name is not valid UTF-8 or holds a backslash, so the device cannot name it.
    std::u16string ToDevice(const std::filesystem::path& hostPath) const;

    // "\Storage Card", "\Storage Card2", ... for each card, in order.
    std::vector<std::u16string> CardFolders() const;

    const DeviceRoots& Roots() const { return roots_; }

private:
    DeviceRoots roots_;
};

// A name the device can hold as one path component: not empty, "." or "..",
// and without NUL or '/'.
bool IsValidDeviceName(std::u16string_view name);

// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else
// ~/.local/share.
std::filesystem::path DataHome();
// The device root when none is given: $VANE_DEVICE_ROOT, else
// DataHome() / "penvane" or "keyvane".
std::filesystem::path DefaultDeviceRoot(Edition edition);
// Removable media mounted under /media/$USER and /run/media/$USER, sorted;
// folders that cannot be read are skipped.
std::vector<std::filesystem::path> DiscoverStorageCards();
// Creates the device root (private to the user) and its "My Documents" folder
// when missing; true when both are folders afterwards.
bool PrepareDeviceRoot(const std::filesystem::path& deviceRoot);

}  // namespace vane::posix
