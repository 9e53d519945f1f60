// Seeds for the courseware container target: courseware of every type from
// our writer, in both layouts and both text encodings, with tagged sub-blocks
// in the body, and damaged variants of each.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/qelgen/container.h"
#include "tools/qelgen/damage.h"
#include "tools/qelgen/media.h"

namespace {

using vane::qelgen::Image;

bool Write(const std::filesystem::path& file, const vane::qelgen::Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

Image Build(std::uint8_t type, std::uint8_t encoding, vane::qelgen::Layout layout) {
    vane::qelgen::CoursewareSpec spec;
    spec.courseType = type;
    spec.encoding = encoding;
    spec.title = u"Seed \u4E2D";
    spec.courseId = 1000u + type;
    spec.workSize = 2048;
    spec.fontId = type;
    spec.layout = layout;
    if (layout == vane::qelgen::Layout::Embedded) spec.prefix = vane::qelgen::SilentMp3(2);
    return vane::qelgen::BuildCourseware(spec, [](vane::qelgen::ByteWriter& out) {
        out.CourseText(u"Hello \u00E9");
        vane::qelgen::SubBlock(out, vane::qelgen::Bytes{1, 2, 3, 4});
        vane::qelgen::SubBlock(out, vane::qelgen::Bytes{5}, 8);
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    bool ok = true;
    for (std::uint8_t type = 1; type <= 7; ++type) {
        for (const std::uint8_t encoding : {std::uint8_t{0x02}, std::uint8_t{0x83}}) {
            for (const auto layout : {vane::qelgen::Layout::Plain, vane::qelgen::Layout::Embedded}) {
                const std::string name = std::to_string(type) + "-" + std::to_string(encoding) +
                                         (layout == vane::qelgen::Layout::Plain ? "-plain" : "-embedded");
                Image image = Build(type, encoding, layout);
                ok = Write(folder / (name + ".qel"), image.bytes) && ok;
                Image cut = image;
                vane::qelgen::Truncate(cut, image.At("header") + 200);
                ok = Write(folder / (name + "-cut.qel"), cut.bytes) && ok;
                Image large = image;
                vane::qelgen::SetU32(large, "work_size", 0xFFFFFFFF);
                ok = Write(folder / (name + "-worksize.qel"), large.bytes) && ok;
                if (layout == vane::qelgen::Layout::Embedded) {
                    Image tag = image;
                    vane::qelgen::SetU8(tag, "tag", '_', 3);
                    ok = Write(folder / (name + "-tag.qel"), tag.bytes) && ok;
                    Image base = image;
                    vane::qelgen::SetU32(base, "trailer", static_cast<std::uint32_t>(image.bytes.size()));
                    ok = Write(folder / (name + "-base.qel"), base.bytes) && ok;
                }
            }
        }
    }
    return ok ? 0 : 1;
}
