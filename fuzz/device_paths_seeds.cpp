// Seeds for the device-path target: paths as the program stores them, in
// UTF-16LE, and the kinds of path the map refuses.
#include <string>

#include "fuzz/seed_writer.h"

int main(int argc, char** argv) {
    return vane::fuzz::RunSeeder(argc, argv, [](const vane::fuzz::SeedSink& write) {
        const std::u16string paths[] = {
            u"\\My Documents\\qel.cfg", u"\\MY DOCUMENTS\\lessons\\新概念.qel",
            u"\\Storage Card\\Sub\\a.qep", u"\\storage card2\\x", u"\\Host\\tmp\\b.qel",
            u"\\HOST", u"\\", u"\\a\\..\\b", u"\\a\\.\\b", u"\\a\\\\b", u"\\a\\", u"relative",
            u"\\a/b", {u'\\', u'a', 0, u'b'}, {u'\\', 0xD800, u'x'},
        };
        int n = 0;
        for (const std::u16string& path : paths) {
            std::string bytes;
            for (const char16_t c : path) {
                bytes.push_back(static_cast<char>(c & 0xFF));
                bytes.push_back(static_cast<char>(c >> 8));
            }
            const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes.data());
            if (!write("path" + std::to_string(n++), {begin, bytes.size()})) return false;
        }
        return true;
    });
}
