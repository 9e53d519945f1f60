// Seeds of the next-download reply: replies as our server writes them.
#include <string>

#include "fuzz/seed_writer.h"
#include "tools/netserver/download_queue.h"

// Three replies made by the server's own writer: a name mixing Chinese and Latin, an empty name,
// and fifty repeated ideographs.
int main(int argc, char** argv) {
    return vane::fuzz::RunSeeder(argc, argv, [](const vane::fuzz::SeedSink& sink) {
        const auto seed = [&](const std::string& name, const vane::netserver::QueuedDownload& download) {
            const std::string reply = vane::netserver::NextDownloadReply(download);
            return sink(name, {reinterpret_cast<const std::uint8_t*>(reply.data()), reply.size()});
        };
        // The && stops at the first failed write and makes the seeder return false.
        return seed("named", {"/d/get.qel?a=1&b=2", u"第一课 Lesson"}) && seed("bare", {"/d/x.qel", u""}) &&
               seed("long_name", {"/d/x.qep", std::u16string(50, u'名')});
    });
}
