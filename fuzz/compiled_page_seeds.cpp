// Seeds of the compiled-page reader: pages written by our page builder, the
// largest a page may be among them.
#include "fuzz/full_page.h"
#include "fuzz/seed_writer.h"
#include "tools/qelgen/page_builder.h"

// The full page uses every builder call: title, user id, background, font style, status bar and
// text, centred text, a picture, an empty line, and links with multi-line text or an empty URL.
// The bare page has bare carriage returns and an absolute URL.
int main(int argc, char** argv) {
    return vane::fuzz::RunSeeder(argc, argv, [](const vane::fuzz::SeedSink& sink) {
        using vane::qelgen::PageBuilder;
        PageBuilder full;
        full.Title(u"下载中心");
        full.UserId("demo_user");
        full.Background({250, 250, 240});
        full.FontStyle(1);
        full.DownloadStatusBar();
        full.StatusText({0, 0, 128}, u"status text", {230, 230, 255});
        full.CentredText({200, 0, 0}, u"centred", {255, 255, 200});
        full.Picture(1, 60, 100, "/pic/a.png");
        full.EmptyLine();
        full.Link({0, 0, 255}, 2, 0, u"a link", "/client/x.jsp");
        full.Link({0, 0, 0}, 0, 13, u"one\ntwo\nthree", "", {240, 240, 240});
        full.Link({0, 0, 255}, 5, 10, u"a clip", "/clip/a.mp3");
        full.Link({0, 0, 255}, 0, 11, u"back", "/client/home.jsp");
        PageBuilder bare;
        bare.UseBareCarriageReturns(true);
        bare.Link({0, 0, 255}, 0, 1, u"outside", "http://127.0.0.1/");
        // The && chain stops at the first sink that fails, so the seeder reports failure without
        // writing the rest.
        return sink("full", full.Finish()) && sink("bare", bare.Finish()) &&
               sink("largest", vane::fuzz::FullPage());
    });
}
