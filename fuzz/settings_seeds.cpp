// Seeds of the settings file: every key the program reads with a plausible
// value, then the same behind a byte-order mark, with invalid UTF-8, with
// long values and with values that try to add a header line or open
// another kind of address.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "fuzz/seed_writer.h"

namespace {

namespace setting = vane::setting;
using namespace std::string_literals;

std::string Line(std::string_view key, std::string_view value) {
    return std::string(key) + "=" + std::string(value) + "\n";
}

std::string Repeated(std::string_view text, std::size_t times) {
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i) repeated += text;
    return repeated;
}

std::string EveryKey() {
    return "# the demo's settings\n" + Line(setting::kCoursewareServerHost, "127.0.0.1:8080") +
           Line(setting::kWapGatewayAddress, "10.0.0.172:80") +
           Line(setting::kCommunityServerUrl, "http://community.example:8080/bbs") +
           Line(setting::kTariffOperatorName, "运营商") + Line(setting::kTariffServiceNumber, "10000") +
           Line(setting::kSiteAddress, "http://www.example.com") + Line(setting::kWapSiteAddress, "wap.example.com") +
           Line(setting::kRightsHolder, "某公司") + Line(setting::kServiceTelephone, "010-12345678") +
           Line(setting::kServiceEmail, "service@example.com");
}

// Values that try to add a header line, another kind of address, an
// address beyond ASCII; lines that are no setting. One file each, as a later
// line for the same key overrides an earlier one.
std::vector<std::pair<std::string, std::string>> Hostile() {
    return {
        {"server_carriage_return", Line(setting::kCoursewareServerHost, "server.example\rX-Injected: 1")},
        {"gateway_vertical_tab", Line(setting::kCoursewareServerHost, "server.example") +
                                     Line(setting::kWapGatewayAddress, "  gateway.example:80\x0b" "Evil: 2  ")},
        {"server_ipv6", Line(setting::kCoursewareServerHost, "[::1]:8080")},
        {"community_beyond_ascii", Line(setting::kCommunityServerUrl, "https://例子.测试/bbs/")},
        {"community_latin", Line(setting::kCommunityServerUrl, "http://café.example/")},
        {"community_latin_past_the_limit", Line(setting::kCommunityServerUrl, "http://c.example/" + Repeated("é", 160))},
        {"community_script", Line(setting::kCommunityServerUrl, "javascript:alert(1)")},
        {"odd_lines", "\t " + std::string(setting::kRightsHolder) + " \t=\t value with\0nul \r\n"s +
                          "no equals sign\n=no key\n   # an indented comment\n\n" +
                          Line(setting::kServiceEmail, "\u2028line\u2029separators\ufeff") +
                          Line(setting::kSiteAddress, "file:///etc/passwd")},
    };
}

std::string Long() {
    return Line(setting::kCoursewareServerHost, std::string(9000, 'h') + ":80") +
           Line(setting::kCommunityServerUrl, "http://c.example/" + std::string(180, 'p')) +
           Line(setting::kCommunityServerUrl, "http://c.example/" + std::string(60, 'p') + std::string(60, 'x')) +
           Line(setting::kRightsHolder, std::string(3000, 'r')) + std::string(5000, ' ') + "=\n";
}

}  // namespace

int main(int argc, char** argv) {
    return vane::fuzz::RunSeeder(argc, argv, [](const vane::fuzz::SeedSink& sink) {
        const auto seed = [&](const std::string& name, const std::string& text) {
            return sink(name, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        };
        const std::string every = EveryKey();
        std::string invalid = every;
        invalid.insert(invalid.find("运营商"), "\xC0\xAF\xFF");
        bool ok = seed("every_key", every) && seed("byte_order_mark", "\xEF\xBB\xBF" + every) &&
                  seed("invalid_utf8", invalid + Line(setting::kServiceEmail, "\xED\xA0\x80")) &&
                  seed("crlf_lines", "a=1\r\n" + Line(setting::kCoursewareServerHost, "h.example\r")) &&
                  seed("long", Long());
        for (const auto& [name, text] : Hostile()) ok = seed(name, text) && ok;
        return ok;
    });
}
