// qel.cfg through a whole start-up, then every record each mode reads, read
// directly and through the mode switch. The learner's bytes are never lost:
// a file with the marker is kept (a short one padded with zeros), any other
// is set aside whole before a fresh file is written; every record reads as
// valid or as empty.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/app_context.h"
#include "core/config_file.h"
#include "core/mode_switch.h"
#include "core/startup.h"
#include "course/course_ref.h"
#include "fuzz/fuzz_device.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using vane::fuzz::Fail;
using vane::fuzz::ReadWholeFile;

void CheckKept(const Bytes& given, const fs::path& config) {
    const Bytes now = ReadWholeFile(config);
    if (now.size() < vane::config::kSize || now[0] != vane::config::kMarker)
        Fail("qel.cfg is not a whole file after start-up");
    if (!given.empty() && given[0] == vane::config::kMarker) {
        Bytes padded = given;
        padded.resize(std::max(given.size(), vane::config::kSize), 0);
        if (now != padded) Fail("qel.cfg with its marker was changed");
        return;
    }
    if (std::any_of(now.begin() + 1, now.end(), [](std::uint8_t b) { return b != 0; }))
        Fail("a fresh qel.cfg is not empty");
    fs::path aside = config;
    aside += ".bad";
    if (!given.empty() && ReadWholeFile(aside) != given) Fail("qel.cfg was not set aside whole");
}

void CheckRef(const vane::CourseRef& ref, std::size_t slot) {
    if (ref.IsEmpty()) return;
    const std::u16string_view path = ref.Path();
    if (ref.kind > 2 || path.empty() || path.size() > vane::MaxCourseRefPath(slot) ||
        path.find(u'\0') != std::u16string_view::npos)
        Fail("a stored course reference reads as damaged");
}

void ReadEveryRecord(vane::AppContext& ctx) {
    for (int mode = 0; mode < vane::config::kModeCount; ++mode) {
        vane::CourseRef last;
        vane::ReadWriteLastCourseware(ctx, last, mode, 1);
        CheckRef(last, vane::kCourseRefSlot);
        ctx.screenMode = static_cast<std::uint8_t>(mode);
        vane::ReadWriteModeSettings(ctx, 1);
        if (ctx.modeSettings[0] != 0 && !vane::ModeSettingsValid(mode, ctx.modeSettings))
            Fail("mode settings out of range read as initialised");
    }
    ctx.screenMode = vane::kHomeScreen;
    if (const auto selection = vane::AccessDictionarySelection(ctx)) {
        for (const vane::CourseRef& ref : *selection) CheckRef(ref, vane::kCourseRefRecordSlot);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The smallest screen: start-up decodes the home sheet, which is smallest there.
    static vane::fuzz::FuzzDevice device(vane::ProfileId::Small);
    const Bytes given(data, data + size);
    const fs::path config = device.DataFolder() / "qel.cfg";
    fs::remove(fs::path(config).concat(".bad"));
    std::ofstream(config, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    device.host.boxes.clear();

    vane::AppContext& ctx = device.ctx;
    if (!vane::SetUpMainWindow(ctx, u"")) Fail("start-up failed");
    CheckKept(given, config);
    ReadEveryRecord(ctx);
    for (int mode = 1; mode < vane::config::kModeCount; ++mode) {
        vane::SwitchMode(ctx, mode, 1, 0);
        vane::SwitchMode(ctx, vane::kHomeScreen, 0, 0);
    }
    vane::TearDownMainWindow(ctx);
    return 0;
}
