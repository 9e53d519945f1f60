// The exam screen on a test device: exam courseware made by the writer,
// opened as the player opens it, optionally with a companion audio whose
// moves are traced, and the screen's state read back.
#pragma once

#include <memory>

#include "audio/playback.h"
#include "screens/exam/exam_state.h"
#include "tests/course/exam_fixtures.h"
#include "tests/screens/listening_rig.h"
#include "tests/screens/text_screen_rig.h"

namespace vane::testing {

class ExamRig : public TextScreenRig {
public:
    explicit ExamRig(ProfileId profile = ProfileId::Vga) : TextScreenRig(profile) {}

    // Opens the exam; with audio, a traced companion audio of a minute is
    // bound, as the player binds an exam's MP3.
    OpenCoursewareStatus OpenExam(const qelgen::ExamPlan& plan, bool audio = false) {
        image = BuildExam(plan);
        const OpenCoursewareStatus status = Open(image, "exam.qel");
        if (status == OpenCoursewareStatus::Opened && audio) {
            auto trace = std::make_unique<TraceSource>(60000);
            source = trace.get();
            ctx().courseAudio = std::move(trace);
            ctx().activeSource = AttachPlayerSource(ctx(), source, 0);
            ctx().playbackState = PlaybackState::Stopped;
            SelectQuestion(ctx(), state().currentQuestion);
        }
        return status;
    }
    OpenCoursewareStatus ReopenExam() { return Reopen("exam.qel", false); }

    ExamScreenState& state() { return ExamStateOf(ctx()); }
    ExamCourse& exam() { return ctx().examScreen->course; }
    int Digit(int n) { return Key(vk::Digit0 + static_cast<std::uint32_t>(n)); }
    // Where the current question stands: its index, or -1 when none is shown.
    int Current() { return state().questionShown ? state().currentQuestion : -1; }
    std::vector<std::uint8_t> FileBytes() const {
        return ReadHostFile(device.DataFolder() / "Verbanta" / "exam.qel");
    }
    // Pixels of a colour inside a box of the back buffer.
    int CountPixels(gfx::Rect box, gfx::Colour colour) const {
        const gfx::Surface& surface = *device.ctx.shell.backBuffer;
        int count = 0;
        for (int y = std::max(0, box.top); y < std::min(box.bottom, surface.height); ++y)
            for (int x = std::max(0, box.left); x < std::min(box.right, surface.width); ++x)
                if (surface.pixels[static_cast<std::size_t>(y * surface.width + x)] == gfx::PixelFromColour(colour))
                    ++count;
        return count;
    }

    qelgen::Image image;
    TraceSource* source = nullptr;  // owned by the context
};

// A question whose blank is the middle of five-character line n (column 3).
inline qelgen::ExamQuestionPlan QuestionAtLine(bool choice, std::uint8_t right, std::uint16_t line,
                                               std::uint8_t points = 5) {
    qelgen::ExamQuestionPlan question;
    question.choice = choice;
    question.right = right;
    question.blankOffset = static_cast<std::uint16_t>(5 * line + 3);
    question.points = points;
    return question;
}

}  // namespace vane::testing
