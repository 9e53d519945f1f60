// The word-drill screen on a test device: a drill made by the writer,
// opened as the player opens it at a minute of the virtual clock, and the
// events a learner gives it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/config_file.h"
#include "core/main_window.h"
#include "core/mode_switch.h"
#include "core/startup.h"
#include "course/course_ref.h"
#include "library/open_courseware.h"
#include "screens/drill/drill_state.h"
#include "tests/core/test_device.h"
#include "tests/course/drill_fixtures.h"

namespace vane::testing {

// Owns one test device for its lifetime and sets up the main window on it. Open writes a drill
// image into the data folder's Verbanta folder and opens it through OpenCourseware, as the player
// does. Each event helper renders the back buffer after delivering its event, so Pixel and the
// painting checks read the screen as it stands after that event.
class DrillScreenRig {
public:
    // The config file is written all zeros except its marker byte before the window is set up. The
    // virtual clock is set to kSomeMinute, so the tests can give due times relative to that
    // minute.
    explicit DrillScreenRig(ProfileId profile = ProfileId::Vga) : device(profile) {
        std::vector<std::uint8_t> config(config::kSize, 0);
        config[0] = config::kMarker;
        WriteHostFile(device.ConfigPath(), config);
        std::filesystem::create_directories(device.DataFolder() / "Verbanta");
        SetMinute(device.host.clock, kSomeMinute);
        EXPECT_TRUE(SetUpMainWindow(ctx(), u""));
    }
    // The window is torn down once, when the rig goes, and the rig cannot be copied.
    ~DrillScreenRig() { TearDownMainWindow(ctx()); }
    DrillScreenRig(const DrillScreenRig&) = delete;
    DrillScreenRig& operator=(const DrillScreenRig&) = delete;

    AppContext& ctx() { return device.ctx; }
    DrillScreen& drill() { return *ctx().drillScreen; }

    std::filesystem::path CoursePath() const { return device.DataFolder() / "Verbanta" / name_; }

    // Keeps the image so FileState can find its "states" block, and keeps the name so CoursePath
    // and Reopen reach the same file. Opening under a second name leaves the first file on disk.
    OpenCoursewareStatus Open(const qelgen::Image& image, const char* name = "words.qel") {
        image_ = image;
        name_ = name;
        WriteHostFile(CoursePath(), image.bytes);
        return Reopen();
    }
    // Opens the drill again, as the learner left it.
    OpenCoursewareStatus Reopen() {
        CourseRef ref;
        // The reference is made from the file's device-side path, mapped from its host path.
        EXPECT_TRUE(MakeCourseRef(device.files.Map().ToDevice(CoursePath()), kCourseRefSlot, ref));
        ref.kind = 1;
        const OpenCoursewareStatus status = OpenCourseware(ctx(), ref, 0);
        RenderBackBuffer(ctx());
        return status;
    }
    // Leaves the screen, which saves the progress.
    void Close() { SwitchMode(ctx(), kHomeScreen, 0, 0); }

    std::vector<std::uint8_t> FileBytes() const { return ReadHostFile(CoursePath()); }
    // Reads the saved file from disk, one state byte per word starting at the image's "states"
    // offset. It shows only what has been written, for example after Close.
    std::uint8_t FileState(std::size_t word) const { return FileBytes()[image_.At("states") + word]; }
    // Cuts the mode's block of kModeSettingsSize bytes out of the stored config file, starting at
    // ModeSettingsOffset(mode).
    std::vector<std::uint8_t> StoredSettings(int mode) const {
        const std::vector<std::uint8_t> config = ReadHostFile(device.ConfigPath());
        const auto at = config.begin() + static_cast<std::ptrdiff_t>(config::ModeSettingsOffset(mode));
        return {at, at + static_cast<std::ptrdiff_t>(config::kModeSettingsSize)};
    }

    int Key(std::uint32_t virtualKey) {
        UiEvent event;
        event.kind = UiEventKind::KeyDown;
        event.a = virtualKey;
        const int result = device.host.Deliver(event);
        RenderBackBuffer(ctx());
        return result;
    }
    // Commands 0 to 5 come from the digit keys, as the learner gives them.
    int Command(std::uint32_t id) {
        // Ids up to 9 become digit key presses, so the key handler sees them instead of the
        // command handler. For example, id 3 is delivered as vk::Digit0 + 3.
        if (id <= 9) return Key(vk::Digit0 + id);
        UiEvent event;
        event.kind = UiEventKind::Command;
        event.a = id;
        const int result = device.host.Deliver(event);
        RenderBackBuffer(ctx());
        return result;
    }
    // Only the pen-down result is returned. The pen-up follows at the same point, so a button acts
    // as it would on a real tap.
    int Tap(int x, int y) {
        UiEvent event;
        event.kind = UiEventKind::PenDown;
        event.a = static_cast<std::uint32_t>(x);
        event.b = y;
        const int result = device.host.Deliver(event);
        event.kind = UiEventKind::PenUp;
        device.host.Deliver(event);
        RenderBackBuffer(ctx());
        return result;
    }
    void RenderAll() {
        ctx().repaintFlags = repaint::kAll;
        RenderBackBuffer(ctx());
    }
    std::uint32_t Pixel(int x, int y) const { return device.ctx.shell.backBuffer->At(x, y); }
    // The text of every message box the device has shown so far, in the order shown.
    std::vector<std::u16string> BoxTexts() const {
        std::vector<std::u16string> texts;
        for (const auto& box : device.host.boxes) texts.push_back(box.request.text);
        return texts;
    }

    TestDevice device;

private:
    qelgen::Image image_;
    std::string name_;
};

}  // namespace vane::testing
