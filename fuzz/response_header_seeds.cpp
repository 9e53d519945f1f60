// Seeds of the reply header's reader: what our test server sends.
#include <string>

#include "fuzz/seed_writer.h"
#include "tools/netserver/test_server.h"

int main(int argc, char** argv) {
    using vane::netserver::HeaderLines;
    // Three headers come from the test server's reply to a request, and one is written directly.
    // The resumed seed asks for bytes from offset 10 onward. The notice is a WML header of length
    // 4.
    return vane::fuzz::RunSeeder(argc, argv, [](const vane::fuzz::SeedSink& sink) {
        const auto seed = [&](const std::string& name, const std::string& text) {
            return sink(name, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        };
        const std::string body(40, 'b');
        // Only this seed keeps the 40-byte body after the header.
        bool ok = seed("whole", vane::netserver::ServeBody("GET / HTTP/1.1\r\n\r\n", body).header + body);
        // &= still runs every later seed after a failed write.
        ok &= seed("resumed", vane::netserver::ServeBody("GET / HTTP/1.1\r\nRange:bytes=10-\r\n\r\n", body).header);
        ok &= seed("named", vane::netserver::ServeBody("GET / HTTP/1.1\r\n\r\n", body, "unit1.qep").header);
        HeaderLines notice;
        notice.contentType = "text/vnd.wap.wml";
        notice.length = 4;
        ok &= seed("notice", vane::netserver::WriteReplyHeader(notice));
        return ok;
    });
}
