// Seeds of the action reply: replies as our demo server writes them.
#include <string>

#include "fuzz/seed_writer.h"
#include "tools/qelgen/demo_pages.h"

int main(int argc, char** argv) {
    return vane::fuzz::RunSeeder(argc, argv, [](const vane::fuzz::SeedSink& sink) {
        const auto seed = [&](const std::string& name, std::u16string_view text) {
            const vane::qelgen::Bytes reply = vane::qelgen::ActionReply(text);
            return sink(name, reply);
        };
        return seed("done", u"操作成功！The action ran on the server.") && seed("one_unit", u"!") &&
               seed("long", std::u16string(1000, u'长'));
    });
}
