// The settings file, read at every start: its values reach the request
// header, the connect address, the About text and the browser. Whatever the
// bytes:
//  - every value read holds no control character (C0, DEL or C1: no line
//    break, no NUL, no tab) and no outer blank, every key no line feed and no
//    outer blank; every value is within its key's length limit, and the
//    settings written back as lines read the same;
//  - a server address that is accepted adds no line to the request header:
//    the header holds exactly the client's lines, each of printable ASCII;
//  - the community page opens only on a safe address below the configured
//    one, with the client's query and within the address limit.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/commands.h"
#include "core/help_and_pages.h"
#include "core/settings.h"
#include "download/network_client.h"
#include "download/page_links.h"
#include "download/transfer.h"
#include "fuzz/fuzz_device.h"
#include "platform/posix/posix_network.h"
#include "platform/utf8.h"

namespace {

using vane::fuzz::Fail;

constexpr std::string_view kBlanks = " \t\r\f\v";

bool HasOuterBlank(std::string_view text) {
    return !text.empty() && (kBlanks.find(text.front()) != std::string_view::npos ||
                             kBlanks.find(text.back()) != std::string_view::npos);
}

bool IsControl(char16_t unit) { return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F); }

void CheckEntriesReadBack(const vane::Settings& settings) {
    // A comment first: a key may begin with the bytes of a byte-order mark,
    // which only the file's start drops.
    std::string written = "# written back\n";
    for (const auto& [key, value] : settings.values) {
        const std::optional<std::string> utf8 = vane::Utf16ToUtf8(value);
        if (!utf8) Fail("a value read is no text");
        if (key.empty() || key.front() == '#' || key.find_first_of("=\n") != std::string::npos ||
            HasOuterBlank(key))
            Fail("a key read holds what a key line cannot");
        if (std::ranges::any_of(value, IsControl) || HasOuterBlank(*utf8))
            Fail("a value holds a control character or outer blank");
        const auto characters = std::ranges::count_if(*utf8, [](char c) { return (c & 0xC0) != 0x80; });
        if (static_cast<std::size_t>(characters) > vane::SettingValueLimit(key))
            Fail("a value past its key's limit was read");
        written += key + "=" + *utf8 + "\n";
    }
    vane::Settings again;
    if (!vane::LoadSettings(written, again) || again.values != settings.values)
        Fail("the settings written back read otherwise");
}

// The request header the client composes for these addresses, as queued for
// a transfer; no network thread runs, so nothing is sent. nullopt when the
// request does not fit the transfer's buffer (the client refuses it).
std::optional<std::string> ComposedHeader(const vane::ServerAddresses& addresses) {
    vane::posix::PosixNetwork network;
    vane::TransferState transfer;
    vane::NetworkClient client;
    client.network = &network;
    client.waker = network.CreateWaker();
    if (!client.waker) Fail("no waker for the client");
    client.addresses = addresses;
    client.started = true;
    constexpr std::string_view kRequestLine = "GET /";
    std::copy(kRequestLine.begin(), kRequestLine.end(), transfer.buffer.begin());
    if (!vane::QueueTransfer(client, transfer, kRequestLine.size())) return std::nullopt;
    return std::string(transfer.buffer.begin(), transfer.buffer.begin() + transfer.requestLength);
}

void CheckHeaderLines(std::string_view header) {
    constexpr std::array<std::string_view, 5> kNames = {"Accept:", "Host:", "X-Online-Host:", "User-Agent:",
                                                        "Connection:"};
    if (!header.starts_with("GET / HTTP/1.1\r\n") || !header.ends_with("\r\n\r\n"))
        Fail("the request header is not framed as composed");
    std::string_view rest = header.substr(header.find("\r\n") + 2);
    std::size_t lines = 0;
    while (!rest.starts_with("\r\n")) {
        const std::string_view line = rest.substr(0, rest.find("\r\n"));
        if (std::ranges::any_of(line, [](char c) { return c < ' ' || c == 0x7F; }))
            Fail("a header line holds a control character");
        const std::string_view name = line.substr(0, line.find(':') + 1);
        if (std::ranges::find(kNames, name) == kNames.end() || ++lines > kNames.size())
            Fail("a server address added a header line");
        rest.remove_prefix(line.size() + 2);
    }
    if (lines != kNames.size() || rest.size() != 2) Fail("the request header lost a line");
}

void CheckServerAddresses(const vane::Settings& settings) {
    const std::optional<vane::ServerAddresses> addresses = vane::AddressesFromSettings(settings);
    if (!addresses) return;
    if (const std::optional<std::string> header = ComposedHeader(*addresses)) CheckHeaderLines(*header);
    const std::string& target = addresses->gateway.empty() ? addresses->serverHost : addresses->gateway;
    if (const std::optional<vane::HostAndPort> split = vane::SplitHostAndPort(target)) {
        if (split->host.empty() || target.find(split->host) == std::string::npos)
            Fail("the connect address is not part of the server address");
    }
}

void CheckCommunityPage(vane::fuzz::FuzzDevice& device, const vane::Settings& settings) {
    device.host.launches.clear();
    device.ctx.settings = &settings;
    vane::OpenCommunityPage(device.ctx, vane::kCommunityPagePath);
    (void)vane::AboutBoxText(device.ctx);
    device.ctx.settings = nullptr;
    if (device.host.launches.empty()) return;
    if (device.host.launches.size() != 1) Fail("one command opened more than one page");
    const std::optional<std::u16string> opened = vane::Utf8ToUtf16(device.host.launches[0].back());
    std::u16string base = settings.Get(vane::setting::kCommunityServerUrl).value_or(u"");
    while (!base.empty() && base.back() == u'/') base.pop_back();
    if (!opened || !vane::IsSafeBrowserUrl(*opened)) Fail("the browser was given an unsafe address");
    if (opened->size() >= vane::kMaxPageUrl) Fail("a community address past the address limit");
    if (!opened->starts_with(base + std::u16string(vane::kCommunityPagePath)) ||
        opened->find(u"clientid=") == std::u16string::npos)
        Fail("a community address opened without the client's query");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One device for every input: only its launches and boxes change.
    static vane::fuzz::FuzzDevice device;
    device.host.boxes.clear();
    vane::Settings settings;
    vane::LoadSettings({reinterpret_cast<const char*>(data), size}, settings);
    CheckEntriesReadBack(settings);
    CheckServerAddresses(settings);
    CheckCommunityPage(device, settings);
    return 0;
}
