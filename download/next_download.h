// The server's answer to "what next?": the URL path of the next file to
// download, optionally followed by "&len=N&name=" and N bytes of the file's
// display name in UTF-16LE.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vane {

struct NextDownload {
    std::string urlPath;  // with any query of its own
    std::u16string displayName;
};

// Reads a reply's bytes. A reply that does not start with '/', or whose
// path is not one a task record can hold, names no download (nullopt). The
// name takes at most the bytes present and 78 (39 characters); a length of 0,
// or one without its "name=", gives no name.
std::optional<NextDownload> ParseNextDownload(std::span<const std::uint8_t> reply);

}  // namespace vane
