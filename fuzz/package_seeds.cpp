// Seeds for the package target: packages from our writer, whole and with
// hostile names, damaged headers, short tables and data outside the file.
#include <string>

#include "fuzz/seed_writer.h"
#include "tools/qelgen/damage.h"
#include "tools/qelgen/package.h"

namespace {

using vane::qelgen::Bytes;
using vane::qelgen::Image;
using vane::qelgen::PackagePlan;

// Four entries: a 300-byte MP3, an upper-case name, a 1500-byte courseware, and an empty entry
// with a sixteen-letter stem.
PackagePlan Lessons() {
    PackagePlan plan;
    plan.entries = {{"a.mp3", Bytes(300, 0xA5), {}, {}},
                    {"B.QEL", Bytes{'q', 'e', 'l'}, {}, {}},
                    {"c.qel", Bytes(1500, 0x3C), {}, {}},
                    {"abcdefghijklmnop.qel", Bytes{}, {}, {}}};
    return plan;
}

bool WriteSeeds(const vane::fuzz::SeedSink& write) {
    using vane::qelgen::BuildPackage;
    bool ok = write("lessons.qep", BuildPackage(Lessons()).bytes);
    PackagePlan duplicate = Lessons();
    // "b.qel" equals "B.QEL" when ASCII case is ignored, so two entries share a name as the device
    // compares names.
    duplicate.entries[2].name = "b.qel";
    ok = write("duplicate.qep", BuildPackage(duplicate).bytes) && ok;
    // Each name replaces entry 1's name: parent-directory steps with either slash, an absolute
    // path, a drive prefix, a device name, a trailing dot, a DEL character, and "..".
    for (const char* name : {"..\\..\\x.qel", "../x.qel", "/tmp/x", "C:x", "CON.qel", "trail.", "a\x7f", ".."}) {
        PackagePlan hostile = Lessons();
        hostile.entries[1].name = name;
        // Named by the first character's code and the name's length, for example "../x.qel"
        // becomes name-46-8.qep. All eight names give different file names.
        ok = write("name-" + std::to_string(static_cast<unsigned char>(name[0])) + "-" +
                       std::to_string(std::string(name).size()) + ".qep",
                   BuildPackage(hostile).bytes) && ok;
    }
    PackagePlan magic = Lessons();
    magic.magicCount = 5;
    ok = write("magic.qep", BuildPackage(magic).bytes) && ok;
    PackagePlan count = Lessons();
    // 255 entries claimed against the four written.
    count.count = 255;
    ok = write("count.qep", BuildPackage(count).bytes) && ok;
    PackagePlan total = Lessons();
    total.totalSize = 7;
    ok = write("total.qep", BuildPackage(total).bytes) && ok;
    PackagePlan wrap = Lessons();
    // 0xFFFFFFF0 + 0x20 is 0x100000010, which wraps to 0x10 in 32-bit arithmetic.
    wrap.entries[0].offset = 0xFFFFFFF0u;
    wrap.entries[0].size = 0x20u;
    ok = write("wrap.qep", BuildPackage(wrap).bytes) && ok;
    Image cut = BuildPackage(Lessons());
    vane::qelgen::Truncate(cut, cut.At("entry2") + 9);
    // The total is reset to the cut length, so the header agrees with the file and only the table
    // is short.
    vane::qelgen::SetU32(cut, "total_size", static_cast<std::uint32_t>(cut.bytes.size()));
    ok = write("cut-table.qep", cut.bytes) && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) { return vane::fuzz::RunSeeder(argc, argv, WriteSeeds); }
