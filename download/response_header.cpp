#include "download/response_header.h"

#include <algorithm>
#include <array>
#include <optional>

namespace vane {

namespace {

constexpr std::string_view kBlankLine = "\r\n\r\n";
constexpr std::uint64_t kLargestLength = 0xFFFFFFFFu;

// The status code of a status line "HTTP/1.x NNN ..."; nullopt when malformed.
std::optional<int> StatusCode(std::string_view header) {
    const std::string_view line = header.substr(0, header.find("\r\n"));
    if (!line.starts_with("HTTP/1.") || line.size() < 12 || line[8] != ' ') return std::nullopt;
    int code = 0;
    for (std::size_t i = 9; i < 12; ++i) {
        if (line[i] < '0' || line[i] > '9') return std::nullopt;
        code = code * 10 + (line[i] - '0');
    }
    if (line.size() > 12 && line[12] != ' ') return std::nullopt;
    return code;
}

// A decimal number of 1-10 digits up to 2^32-1 at the start of text, ending
// where the digits end; nullopt otherwise. used counts the digits.
std::optional<std::uint32_t> Number(std::string_view text, std::size_t& used) {
    used = 0;
    std::uint64_t value = 0;
    while (used < text.size() && text[used] >= '0' && text[used] <= '9') {
        if (++used > 10) return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(text[used - 1] - '0');
    }
    if (used == 0 || value > kLargestLength) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// The value of a header line: the number behind the key, which must end its
// line. nullopt when the key is missing or its number unusable.
std::optional<std::uint32_t> LineNumber(std::string_view header, std::string_view key,
                                        bool& found) {
    const std::size_t at = header.find(key);
    found = at != std::string_view::npos;
    if (!found) return std::nullopt;
    const std::string_view rest = header.substr(at + key.size());
    std::size_t used = 0;
    const std::optional<std::uint32_t> value = Number(rest, used);
    if (!value || (used < rest.size() && rest[used] != '\r')) return std::nullopt;
    return value;
}

std::optional<std::uint32_t> ContentLength(std::string_view header) {
    constexpr std::array<std::string_view, 3> kKeys = {"Content-Length: ", "Content-length: ",
                                                       "content-length: "};
    for (const std::string_view key : kKeys) {
        bool found = false;
        const std::optional<std::uint32_t> value = LineNumber(header, key, found);
        if (found) return value;
    }
    return std::nullopt;
}

// "Content-Range: bytes FIRST-LAST/TOTAL" naming exactly the rest of the
// known resource from the resume offset.
bool RangeContinues(std::string_view header, std::uint32_t from, std::uint32_t total) {
    constexpr std::string_view kKey = "Content-Range: bytes ";
    const std::size_t at = header.find(kKey);
    if (at == std::string_view::npos) return false;
    std::string_view rest = header.substr(at + kKey.size());
    std::size_t used = 0;
    const std::optional<std::uint32_t> first = Number(rest, used);
    if (!first || used == rest.size() || rest[used] != '-') return false;
    rest.remove_prefix(used + 1);
    const std::optional<std::uint32_t> last = Number(rest, used);
    if (!last || used == rest.size() || rest[used] != '/') return false;
    rest.remove_prefix(used + 1);
    const std::optional<std::uint32_t> whole = Number(rest, used);
    if (!whole || (used < rest.size() && rest[used] != '\r')) return false;
    return *first == from && *whole == total && *last == total - 1;
}

// The name of "attachment; filename="NAME"" whose closing quote ends its line.
std::string_view AttachmentName(std::string_view header) {
    constexpr std::string_view kKey = "attachment; filename=\"";
    const std::size_t at = header.find(kKey);
    if (at == std::string_view::npos) return {};
    const std::string_view rest = header.substr(at + kKey.size());
    const std::size_t end = rest.find("\"\r\n");
    if (end == std::string_view::npos) return {};
    return rest.substr(0, end);
}

HeaderVerdict Refuse(std::uint8_t code) {
    HeaderVerdict verdict;
    verdict.outcome = HeaderVerdict::Outcome::Refuse;
    verdict.code = code;
    return verdict;
}

}  // namespace

bool IsUsableFileName(std::string_view name) {
    if (name.empty() || name.size() > 19 || name.front() == '.') return false;
    const bool plain = std::ranges::all_of(name, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == '-';
    });
    if (!plain) return false;
    // The download folder's own files, in any letter case.
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lower == "qelnet.cfg" || lower == "qelnet.tmp") return false;
    if (lower.size() == 3 && lower.starts_with("t.") && lower[2] >= '0' && lower[2] <= '8')
        return false;
    if (lower.starts_with("clip") && lower.ends_with(".mp3")) return false;
    return true;
}

HeaderVerdict ParseResponseHeader(std::span<const std::uint8_t> received,
                                  const HeaderRequest& request) {
    const std::string_view bytes(reinterpret_cast<const char*>(received.data()), received.size());
    const std::size_t blank = bytes.find(kBlankLine);
    if (blank == std::string_view::npos) return {};
    // The header text ends at its last line's end, as its lines are searched.
    const std::string_view header = bytes.substr(0, blank);
    const bool resumed = request.bytesDone != 0;

    const std::optional<int> status = StatusCode(header);
    if (!status || (*status != 200 && *status != 206)) return Refuse(kEventRefused);
    if (header.find("text/vnd.wap.wml") != std::string_view::npos) {
        HeaderVerdict verdict;
        verdict.outcome = HeaderVerdict::Outcome::Resend;
        return verdict;
    }
    // A whole resource in answer to a resumed request does not continue
    // what is stored; a part in answer to a fresh one is no reply to it.
    if (resumed && *status != 206) return Refuse(kEventResumeMismatch);
    if (!resumed && *status != 200) return Refuse(kEventRefused);

    HeaderVerdict verdict;
    if (request.kind == kRequestClip || request.kind == kRequestDownload) {
        // A clip keeps the local name it was given; a download takes the
        // server's name when it is usable, else its own.
        const std::string_view named =
            request.kind == kRequestDownload ? AttachmentName(header) : std::string_view{};
        if (IsUsableFileName(named)) verdict.fileName = named;
        else if (request.kind == kRequestClip || IsUsableFileName(request.defaultFileName))
            verdict.fileName = request.defaultFileName;
        if (verdict.fileName.empty()) return Refuse(kEventReceiveFailed);
    }
    if (resumed && !RangeContinues(header, request.bytesDone, request.total))
        return Refuse(kEventResumeMismatch);

    const std::optional<std::uint32_t> length = ContentLength(header);
    const std::uint8_t lengthCode = resumed ? kEventRefused : kEventReceiveFailed;
    if (!length || *length == 0) return Refuse(lengthCode);
    if (resumed && static_cast<std::uint64_t>(request.bytesDone) + *length != request.total)
        return Refuse(kEventResumeMismatch);

    verdict.outcome = HeaderVerdict::Outcome::Accept;
    verdict.headerLength = blank + kBlankLine.size();
    verdict.total = resumed ? request.total : *length;
    return verdict;
}

}  // namespace vane
