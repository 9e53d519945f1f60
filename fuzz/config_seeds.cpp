// Seeds for the qel.cfg target: a file the program itself filled with every
// record it keeps, a fresh one, a short one and files of another kind.
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/app_context.h"
#include "core/config_file.h"
#include "core/startup.h"
#include "course/course_ref.h"
#include "fuzz/fuzz_device.h"
#include "fuzz/seed_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Mode settings within their ranges, for the modes that keep some.
constexpr vane::ModeSettingsBytes kListening = {1, 1, 5, 2, 10, 3, 0, 0, 0, 0, 0, 0};
constexpr vane::ModeSettingsBytes kReading = {1, 0, 3, 0, 1, 0, 2, 3, 4, 5, 0x12, 3};

// Starts the program on a fresh qel.cfg and stores a course reference for
// each mode, mode settings and a dictionary choice through its own writers.
Bytes FilledConfig() {
    vane::fuzz::FuzzDevice device;
    vane::AppContext& ctx = device.ctx;
    if (!vane::SetUpMainWindow(ctx, u"")) return {};
    for (int mode = 1; mode < vane::config::kModeCount; ++mode) {
        vane::CourseRef ref;
        vane::MakeCourseRef(
            u"\\My Documents\\课程\\lesson" + std::u16string(1, u'0' + mode) + u".qel",
            vane::kCourseRefSlot, ref);
        vane::ReadWriteLastCourseware(ctx, ref, mode, 0);
        ctx.screenMode = static_cast<std::uint8_t>(mode);
        ctx.modeSettings = mode == 1 ? kListening : kReading;
        vane::ReadWriteModeSettings(ctx, 0);
    }
    ctx.screenMode = vane::kHomeScreen;
    vane::CourseRef dictionary;
    vane::MakeCourseRef(u"\\Storage Card\\dict\\english.qed", vane::kCourseRefRecordSlot,
                        dictionary);
    if (auto block = vane::AccessDictionarySelection(ctx))
        vane::AccessDictionarySelection(ctx, *block, {&dictionary, nullptr, &dictionary, nullptr});
    vane::TearDownMainWindow(ctx);
    std::ifstream in(device.DataFolder() / "qel.cfg", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    return vane::fuzz::RunSeeder(argc, argv, [](const vane::fuzz::SeedSink& write) {
        const Bytes filled = FilledConfig();
        Bytes fresh(vane::config::kSize, 0);
        fresh[0] = vane::config::kMarker;
        Bytes foreign(600, 0x41);
        return !filled.empty() && write("filled", filled) && write("fresh", fresh) &&
               write("short", Bytes(filled.begin(), filled.begin() + 2600)) &&
               write("foreign", foreign) && write("empty", Bytes{});
    });
}
