// The text screen on a test device: a reading or sentence courseware made
// by the writer, opened as the player opens it, and the events a learner
// gives it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/config_file.h"
#include "core/main_window.h"
#include "core/startup.h"
#include "course/course_ref.h"
#include "library/open_courseware.h"
#include "tests/core/test_device.h"
#include "tests/course/text_course_fixtures.h"
#include "tools/qelgen/media.h"
#include "tools/qelgen/text_builder.h"

namespace vane::testing {

// A courseware of type 2 (reading) or 5 (sentences); sentences embed it
// behind a short MP3, which becomes its audio.
inline qelgen::Image TextCourseImage(std::uint8_t type, const qelgen::TextCoursePlan& course) {
    qelgen::CoursewarePlan plan;
    plan.courseType = type;
    plan.title = u"Texts";
    if (type == 5) {
        plan.layout = qelgen::Layout::Embedded;
        plan.prefix = qelgen::SilentMp3(200);
    }
    return qelgen::BuildTextCourse(plan, course);
}

// Chapters of sentences that fill several pages, and a long text.
inline qelgen::TextCoursePlan PagesOfSentences(std::size_t chapters = 3, std::size_t sentences = 60) {
    qelgen::TextCoursePlan course;
    for (std::size_t c = 0; c < chapters; ++c)
        course.chapters.push_back(SentenceChapter(u"Chapter " + Number(c), c, sentences, true));
    return course;
}

class TextScreenRig {
public:
    explicit TextScreenRig(ProfileId profile = ProfileId::Vga) : device(profile) {
        std::vector<std::uint8_t> config(config::kSize, 0);
        config[0] = config::kMarker;
        WriteHostFile(device.ConfigPath(), config);
        std::filesystem::create_directories(device.DataFolder() / "Verbanta");
        EXPECT_TRUE(SetUpMainWindow(ctx(), u""));
    }
    ~TextScreenRig() { TearDownMainWindow(ctx()); }
    TextScreenRig(const TextScreenRig&) = delete;
    TextScreenRig& operator=(const TextScreenRig&) = delete;

    AppContext& ctx() { return device.ctx; }

    // Puts the courseware in the courseware folder and opens it.
    OpenCoursewareStatus Open(const qelgen::Image& image, const char* name = "texts.qel") {
        WriteHostFile(device.DataFolder() / "Verbanta" / name, image.bytes);
        // Sentences come embedded behind their audio: an MP3 frame first.
        return Reopen(name, image.bytes.size() > 2 && image.bytes[0] == 0xFF);
    }
    // Opens the courseware of that name again, as the learner left it.
    OpenCoursewareStatus Reopen(const char* name, bool embedded) {
        CourseRef ref;
        const std::filesystem::path host = device.DataFolder() / "Verbanta" / name;
        EXPECT_TRUE(MakeCourseRef(device.files.Map().ToDevice(host), kCourseRefSlot, ref));
        ref.kind = embedded ? 2 : 1;
        const OpenCoursewareStatus status = OpenCourseware(ctx(), ref, 0);
        RenderBackBuffer(ctx());
        return status;
    }

    // The mode settings record of a mode as qel.cfg holds it.
    std::vector<std::uint8_t> StoredSettings(int mode) const {
        const std::vector<std::uint8_t> config = ReadHostFile(device.ConfigPath());
        const auto at = config.begin() + static_cast<std::ptrdiff_t>(config::ModeSettingsOffset(mode));
        return {at, at + static_cast<std::ptrdiff_t>(config::kModeSettingsSize)};
    }
    void StoreSettings(int mode, const std::vector<std::uint8_t>& bytes) {
        std::vector<std::uint8_t> config = ReadHostFile(device.ConfigPath());
        std::copy(bytes.begin(), bytes.end(),
                  config.begin() + static_cast<std::ptrdiff_t>(config::ModeSettingsOffset(mode)));
        WriteHostFile(device.ConfigPath(), config);
    }

    int Key(std::uint32_t virtualKey) {
        UiEvent event;
        event.kind = UiEventKind::KeyDown;
        event.a = virtualKey;
        return device.host.Deliver(event);
    }
    // A command from the menu; look-up is on as with a dictionary.
    int Command(std::uint32_t id) {
        ctx().lookUpState = command_state::kEnabled;
        UiEvent event;
        event.kind = UiEventKind::Command;
        event.a = id;
        return device.host.Deliver(event);
    }
    int Tap(int x, int y) {
        UiEvent event;
        event.kind = UiEventKind::PenDown;
        event.a = static_cast<std::uint32_t>(x);
        event.b = y;
        const int result = device.host.Deliver(event);
        event.kind = UiEventKind::PenUp;
        device.host.Deliver(event);
        return result;
    }
    void RenderAll() {
        ctx().repaintFlags = repaint::kAll;
        RenderBackBuffer(ctx());
    }
    const std::vector<gfx::Pixel>& Pixels() const { return device.ctx.shell.backBuffer->pixels; }

    std::vector<std::u16string> BoxTexts() const {
        std::vector<std::u16string> texts;
        for (const auto& box : device.host.boxes) texts.push_back(box.request.text);
        return texts;
    }

    TestDevice device;
};

}  // namespace vane::testing
