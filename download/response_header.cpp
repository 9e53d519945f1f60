#include "download/response_header.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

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

// The header's field lines: each line behind the status line, up to its
// CR LF. Only the start of a line names its field, so a key quoted inside
// another field's value is never taken for that field.
std::vector<std::string_view> FieldLines(std::string_view header) {
    std::vector<std::string_view> lines;
    std::size_t at = header.find("\r\n");
    while (at != std::string_view::npos) {
        at += 2;
        const std::size_t end = header.find("\r\n", at);
        lines.push_back(header.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        at = end;
    }
    return lines;
}

// A number that makes up the whole rest of its line.
std::optional<std::uint32_t> WholeNumber(std::string_view text) {
    std::size_t used = 0;
    const std::optional<std::uint32_t> value = Number(text, used);
    if (!value || used != text.size()) return std::nullopt;
    return value;
}

// What the lines of one field say. Every line of the field must say the
// same: lines that disagree are as good as none.
template <typename Read>
auto AgreedValue(const std::vector<std::string_view>& lines, std::span<const std::string_view> keys, Read read,
                 bool& disagree) -> decltype(read(std::string_view{})) {
    decltype(read(std::string_view{})) agreed;
    bool found = false;
    disagree = false;
    for (const std::string_view line : lines) {
        for (const std::string_view key : keys) {
            if (!line.starts_with(key)) continue;
            const auto value = read(line.substr(key.size()));
            if (found && value != agreed) disagree = true;
            agreed = value;
            found = true;
        }
    }
    if (disagree) return {};
    return agreed;
}

std::optional<std::uint32_t> ContentLength(const std::vector<std::string_view>& lines) {
    // Exactly these spellings; any other counts as missing.
    constexpr std::array<std::string_view, 3> kKeys = {"Content-Length: ", "Content-length: ",
                                                       "content-length: "};
    bool disagree = false;
    return AgreedValue(lines, kKeys, WholeNumber, disagree);
}

struct ByteRange {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::uint32_t whole = 0;
    bool operator==(const ByteRange&) const = default;
};

// "FIRST-LAST/TOTAL" up to the end of its line.
std::optional<ByteRange> ReadRange(std::string_view rest) {
    std::size_t used = 0;
    const std::optional<std::uint32_t> first = Number(rest, used);
    if (!first || used == rest.size() || rest[used] != '-') return std::nullopt;
    rest.remove_prefix(used + 1);
    const std::optional<std::uint32_t> last = Number(rest, used);
    if (!last || used == rest.size() || rest[used] != '/') return std::nullopt;
    rest.remove_prefix(used + 1);
    const std::optional<std::uint32_t> whole = WholeNumber(rest);
    if (!whole || *last < *first || *last >= *whole) return std::nullopt;
    return ByteRange{*first, *last, *whole};
}

// The name of "attachment; filename="NAME"" in a Content-Disposition line
// whose closing quote ends the line; empty without one. The header's last
// line has no line end of its own, so a name there is not taken.
std::string_view AttachmentName(const std::vector<std::string_view>& lines, std::string_view header) {
    constexpr std::array<std::string_view, 1> kKeys = {"Content-Disposition: "};
    constexpr std::string_view kAttachment = "attachment; filename=\"";
    const auto read = [&](std::string_view value) -> std::string_view {
        const std::size_t at = value.find(kAttachment);
        const bool lastLine = value.data() + value.size() == header.data() + header.size();
        if (at == std::string_view::npos || lastLine) return {};
        std::string_view name = value.substr(at + kAttachment.size());
        if (!name.ends_with('"')) return {};
        name.remove_suffix(1);
        return name;
    };
    bool disagree = false;
    return AgreedValue(lines, kKeys, read, disagree);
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

    const std::vector<std::string_view> lines = FieldLines(header);
    HeaderVerdict verdict;
    if (request.kind == kRequestClip || request.kind == kRequestDownload) {
        // A clip keeps the local name it was given; a download takes the
        // server's name when it is usable, else its own.
        const std::string_view named =
            request.kind == kRequestDownload ? AttachmentName(lines, header) : std::string_view{};
        if (IsUsableFileName(named)) verdict.fileName = named;
        else if (request.kind == kRequestClip || IsUsableFileName(request.defaultFileName))
            verdict.fileName = request.defaultFileName;
        if (verdict.fileName.empty()) return Refuse(kEventReceiveFailed);
    }
    std::optional<ByteRange> range;
    if (resumed) {
        constexpr std::array<std::string_view, 1> kKeys = {"Content-Range: bytes "};
        bool disagree = false;
        range = AgreedValue(lines, kKeys, ReadRange, disagree);
        if (disagree) return Refuse(kEventRefused);
        // The rest must start where the stored part is continued, and name
        // the total known unless the reply that announced it fell short.
        if (!range || range->first != request.bytesDone) return Refuse(kEventResumeMismatch);
        if (request.totalKnown && range->whole != request.total) return Refuse(kEventResumeMismatch);
    }

    const std::optional<std::uint32_t> length = ContentLength(lines);
    const std::uint8_t lengthCode = resumed ? kEventRefused : kEventReceiveFailed;
    if (!length || *length == 0) return Refuse(lengthCode);
    if (range && static_cast<std::uint64_t>(request.bytesDone) + *length != range->whole)
        return Refuse(kEventResumeMismatch);

    verdict.outcome = HeaderVerdict::Outcome::Accept;
    verdict.headerLength = blank + kBlankLine.size();
    verdict.total = range ? range->whole : *length;
    return verdict;
}

}  // namespace vane
