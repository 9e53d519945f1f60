// The reader of a reply's header: status line, lengths, the resumed range
// and the attachment's file name. Bytes in, a verdict out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "download/transfer.h"

namespace vane {

// What the transfer knows when its reply arrives.
struct HeaderRequest {
    RequestKind kind = kRequestPage;
    std::uint32_t bytesDone = 0;  // not 0: the request asked for the rest from here
    std::uint32_t total = 0;      // a resumed transfer's known total
    std::string_view defaultFileName;
    // False when the reply that announced that total ended before it: the
    // resumed reply's Content-Range then names the total.
    bool totalKnown = true;
};

struct HeaderVerdict {
    enum class Outcome : std::uint8_t {
        NeedMore,  // no blank line yet
        Accept,    // the body starts at headerLength
        Resend,    // a gateway notice page in place of the reply
        Refuse,    // end the transfer with code
    };
    Outcome outcome = Outcome::NeedMore;
    std::uint8_t code = 0;         // a TransferEventCode with Refuse
    std::size_t headerLength = 0;  // bytes up to and with the blank line
    std::uint32_t total = 0;       // with Accept: the whole resource's size
    std::string fileName;          // with Accept, for kinds 4 and 10
};

// Reads the bytes received so far (the header first, perhaps body bytes
// behind it).
HeaderVerdict ParseResponseHeader(std::span<const std::uint8_t> received,
                                  const HeaderRequest& request);

// A name the program may give a downloaded file: 1-19 characters of
// A-Z a-z 0-9 . _ -, no leading dot, none of the download folder's own files.
bool IsUsableFileName(std::string_view name);

}  // namespace vane
