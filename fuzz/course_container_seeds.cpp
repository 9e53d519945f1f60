// Seeds for the courseware container target: courseware of every type from
// our writer, in both layouts and both text encodings, with tagged sub-blocks
// in the body, and damaged variants of each.
#include <string>

#include "fuzz/seed_writer.h"
#include "tools/qelgen/container.h"
#include "tools/qelgen/damage.h"
#include "tools/qelgen/media.h"

namespace {

using vane::qelgen::Image;

Image Build(std::uint8_t type, std::uint8_t encoding, vane::qelgen::Layout layout) {
    vane::qelgen::CoursewarePlan plan;
    plan.courseType = type;
    plan.encoding = encoding;
    plan.title = u"Seed \u4E2D";
    plan.courseId = 1000u + type;
    plan.workSize = 2048;
    plan.fontId = type;
    plan.layout = layout;
    if (layout == vane::qelgen::Layout::Embedded) plan.prefix = vane::qelgen::SilentMp3(2);
    return vane::qelgen::BuildCourseware(plan, [](vane::qelgen::ByteWriter& out) {
        out.CourseText(u"Hello \u00E9");
        vane::qelgen::SubBlock(out, vane::qelgen::Bytes{1, 2, 3, 4});
        vane::qelgen::SubBlock(out, vane::qelgen::Bytes{5}, 8);
    });
}

// Each courseware, cut inside its header, asking for a 4 GiB work area, and
// in the embedded layout with a damaged tag and a base past the end.
bool WriteSeeds(const vane::fuzz::SeedSink& write) {
    using vane::qelgen::Layout;
    bool ok = true;
    for (std::uint8_t type = 1; type <= 7; ++type) {
        for (const std::uint8_t encoding : {std::uint8_t{0x02}, std::uint8_t{0x83}}) {
            for (const Layout layout : {Layout::Plain, Layout::Embedded}) {
                const std::string name = std::to_string(type) + "-" + std::to_string(encoding) +
                                         (layout == Layout::Plain ? "-plain" : "-embedded");
                const Image image = Build(type, encoding, layout);
                ok = write(name + ".qel", image.bytes) && ok;
                Image cut = image;
                vane::qelgen::Truncate(cut, image.At("header") + 200);
                ok = write(name + "-cut.qel", cut.bytes) && ok;
                Image large = image;
                vane::qelgen::SetU32(large, "work_size", 0xFFFFFFFF);
                ok = write(name + "-worksize.qel", large.bytes) && ok;
                if (layout == Layout::Embedded) {
                    Image tag = image;
                    vane::qelgen::SetU8(tag, "tag", '_', 3);
                    ok = write(name + "-tag.qel", tag.bytes) && ok;
                    Image base = image;
                    vane::qelgen::SetU32(base, "trailer",
                                         static_cast<std::uint32_t>(image.bytes.size()));
                    ok = write(name + "-base.qel", base.bytes) && ok;
                }
            }
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) { return vane::fuzz::RunSeeder(argc, argv, WriteSeeds); }
