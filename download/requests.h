// The download centre's requests: which transfer, whether to resume, and
// the request target with its query.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "download/transfer.h"

namespace vane {

struct AppContext;

// Starts a request of kind (see RequestKind) with its argument: for pages
// below 0 the home page, above 0 a fetch that bypasses the cache, 2-5 an
// input link with text; for pictures the picture's index; for actions 1 the
// download-manager page; for reports above 0 success, below 0 failure.
// True when a transfer was queued.
bool SendRequest(AppContext& ctx, std::string_view url, std::u16string_view text,
                 std::uint8_t kind, int argument);

// The input text as a query value: letters and digits as they are, any
// other character as '!' and the hexadecimal digits of its low byte, then
// of its high byte.
std::string EncodeInputText(std::u16string_view text);

// The last path segment of a URL (before its query) when it can name a
// downloaded file: at most 18 characters, no server-script extension, a
// usable file name; else empty.
std::string FileNameFromUrl(std::string_view url);

}  // namespace vane
