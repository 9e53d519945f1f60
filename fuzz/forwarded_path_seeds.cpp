// Seeds for the forwarded-path target: messages as a second start sends them.
#include <string>

#include "core/forwarded_path.h"
#include "fuzz/seed_writer.h"

int main(int argc, char** argv) {
    return vane::fuzz::RunSeeder(argc, argv, [](const vane::fuzz::SeedSink& write) {
        const std::u16string paths[] = {u"\\My Documents\\a.qel", u"\\Storage Card\\课程\\b.qep",
                                        std::u16string(87, u'x'), u""};
        int n = 0;
        for (const std::u16string& path : paths) {
            if (!write("message" + std::to_string(n++), vane::EncodeForwardedPath(path)))
                return false;
        }
        return true;
    });
}
