// The exam screen's keys and taps: scrolling and moving between the
// questions in view, the toolbar, and word marking in the text.
#include "screens/exam/exam_geometry.h"
#include "screens/exam/exam_state.h"
#include "ui/text_layout_view.h"
#include "ui/text_view_input.h"

namespace vane {
namespace {

// Chooses the question from index on; playback stops when it changed.
int MoveToQuestion(AppContext& ctx, int index) {
    const ExamScreenState& s = ExamStateOf(ctx);
    const std::int16_t before = s.currentQuestion;
    const bool wasShown = s.questionShown != 0;
    const bool chosen = SelectQuestion(ctx, index);
    StopOnQuestionChange(ctx, before, wasShown);
    return chosen ? kRepaint : kHandled;
}

// Up and down scroll the paper a line; the current question stays while it
// is in view (up prefers the one before it once that is in view). When the
// paper cannot move, up acts as left and down as right.
int ScrollKey(AppContext& ctx, bool up) {
    const ExamScreenState& s = ExamStateOf(ctx);
    const NavigateResult moved = Navigate(ctx.mainLayout, up ? nav_code::kUp : nav_code::kDown);
    if (moved.kind != nav_kind::kNothing) {
        MoveToQuestion(ctx, up ? s.currentQuestion - 1 : s.currentQuestion);
        return kRepaint;
    }
    if (up && s.currentQuestion <= 0) return kHandled;
    return MoveToQuestion(ctx, up ? s.currentQuestion - 1 : s.currentQuestion + 1);
}

int ToolbarPen(AppContext& ctx, const ExamGeometry& g, int x, int down) {
    const ExamScreenState& s = ExamStateOf(ctx);
    const auto button = static_cast<std::size_t>((x - g.buttonX) / g.sheet.button.width);
    if (button >= exam_button::kCount || (s.buttons[button] == 0 && button != exam_button::kResults))
        return kHandled;
    ctx.repaintFlags |= repaint::kExamToolbar;
    if (down) {
        ctx.pressedButton = static_cast<std::uint8_t>(button);
        return kRepaint;
    }
    ExamCommand(ctx, static_cast<CommandId>(button));
    return kRepaint;
}

// A tap on the text makes the last question in view at or above the tapped
// line current.
int TextPen(AppContext& ctx, int y) {
    ExamScreen* screen = PaperShown(ctx);
    if (!screen) return kNotHandled;
    const TextLayout& layout = ctx.mainLayout;
    const std::int64_t line = LineAtY(layout, y);
    if (line < 0) return kHandled;
    const std::vector<QuestionEntry>& questions = screen->course.questions;
    for (std::size_t q = questions.size(); q-- > 0;) {
        const std::uint32_t at = questions[q].line;
        if (at == kNoQuestionLine || at > line || at < layout.firstVisibleLine) continue;
        const ExamScreenState& s = ExamStateOf(ctx);
        if (s.questionShown && s.currentQuestion == static_cast<std::int16_t>(q)) return kNotHandled;
        return MoveToQuestion(ctx, static_cast<int>(q));
    }
    return kNotHandled;
}

}  // namespace

int ExamKey(AppContext& ctx, int key) {
    if (!ctx.examScreen) return kNotHandled;
    ExamScreenState& s = ExamStateOf(ctx);
    int result = kNotHandled;
    if (s.wordMarking) {
        result = HandleTextLayoutKey(ctx, ctx.mainLayout, &s.spans, key);
    } else if (PaperShown(ctx)) {
        switch (key) {
        case kKeyUp:
        case kKeyDown: result = ScrollKey(ctx, key == kKeyUp); break;
        case kKeyLeft:
        case kKeyRight: result = MoveToQuestion(ctx, s.currentQuestion + (key == kKeyLeft ? -1 : 1)); break;
        default: break;
        }
    }
    if (result == kRepaint) LoadPicturesInView(ctx);
    return result;
}

int ExamPen(AppContext& ctx, int x, int y, int down) {
    if (!ctx.examScreen) return kNotHandled;
    const ExamGeometry& g = ExamGeometryOf(ctx.profile->id);
    const bool onToolbar = y >= g.buttonY && y < g.buttonY + g.sheet.button.height && x >= g.buttonX &&
                           x < g.buttonX + static_cast<int>(exam_button::kCount) * g.sheet.button.width;
    if (onToolbar) return ToolbarPen(ctx, g, x, down);
    if (!down) return kNotHandled;
    ExamScreenState& s = ExamStateOf(ctx);
    int result = kNotHandled;
    if (s.wordMarking) {
        result = HandleTextLayoutTap(ctx, ctx.mainLayout, x, y, 0, s.spans);
        if (result == kRepaint) ctx.repaintFlags |= repaint::kExamTextArea;
    } else {
        result = TextPen(ctx, y);
    }
    if (result == kRepaint) LoadPicturesInView(ctx);
    return result;
}

}  // namespace vane
