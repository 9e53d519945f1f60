// Scripted modal dialogs of the headless host.
#include <algorithm>

#include "platform/headless/headless_host.h"

namespace vane::headless {
namespace {

// Command ids sent by the Ok and Cancel steps; RunModalDialog also uses kCancelCommand as the
// result of a dialog it has to end itself.
constexpr std::uint16_t kOkCommand = 1;
constexpr std::uint16_t kCancelCommand = 2;

// Only ASCII 0 to 9 count, so a digits-only edit drops digits of other scripts as well as letters.
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Hands one message to the procedure, as the dialog manager would.
int Send(HeadlessDialogWindow& window, DialogProcedure procedure, DialogMessageKind kind,
         std::uint16_t id = 0, std::uint16_t code = 0, std::uint32_t key = 0) {
    // Fields not passed stay at their defaults; the procedure's return value goes back to the
    // caller, though the steps below ignore it.
    DialogMessage message;
    message.kind = kind;
    message.id = id;
    message.code = code;
    message.key = key;
    return procedure(window, message);
}

// Left and Right on a focused spin list: a step that moves the selection
// tells the procedure.
void StepSpinList(HeadlessDialogWindow& window, DialogProcedure procedure, std::uint32_t key) {
    // Focus 0 or an unknown id finds nothing, so without a focused spin list the key is ignored.
    HeadlessControl* control = window.Find(window.focus);
    if (!control || control->kind != DialogControlKind::SpinList) return;
    if (key != vk::Left && key != vk::Right) return;
    const int next = SpinListStep(control->selection, static_cast<int>(control->entries.size()),
                                  key == vk::Left ? -1 : 1);
    // No notification when the step leaves the selection where it was, so the procedure only hears
    // of real moves.
    if (next == control->selection) return;
    control->selection = next;
    Send(window, procedure, DialogMessageKind::Command, control->id,
         dialog_notify::kSelectionChange);
}

void Perform(HeadlessDialogWindow& window, DialogProcedure procedure, const DialogStep& step) {
    // Each step changes the control as a user would and only then notifies the procedure, so the
    // procedure sees the new state; a step on a missing control or one of the wrong kind is
    // dropped silently.
    HeadlessControl* control = window.Find(step.id);
    switch (step.kind) {
    case DialogStep::Kind::Check:
        // The step sets a wanted state rather than toggling: Check(id, true) on a box that is
        // already checked sends nothing.
        if (!control || control->kind != DialogControlKind::CheckBox ||
            control->checked == (step.index != 0))
            return;
        control->checked = step.index != 0;
        Send(window, procedure, DialogMessageKind::Command, step.id, dialog_notify::kClicked);
        return;
    case DialogStep::Kind::Choose:
        if (!control || (control->kind != DialogControlKind::DropDownList &&
                         control->kind != DialogControlKind::SpinList))
            return;
        // An index outside the entries leaves the selection at -1, and the change is still
        // reported, even when the selection is unchanged.
        window.SetSelection(step.id, step.index);
        Send(window, procedure, DialogMessageKind::Command, step.id,
             dialog_notify::kSelectionChange);
        return;
    case DialogStep::Kind::Type:
        if (!control || control->kind != DialogControlKind::Edit) return;
        // The whole text is replaced; on a digits-only edit typing u"1a2" leaves u"12". The change
        // is reported even if the text ends up the same.
        control->text.clear();
        for (char16_t c : step.text)
            if (!control->digitsOnly || IsDigit(c)) control->text += c;
        Send(window, procedure, DialogMessageKind::Command, step.id, dialog_notify::kEditChange);
        return;
    case DialogStep::Kind::Ok:
        // Ok and Cancel only send the command; whether the dialog ends is up to the procedure
        // calling End.
        Send(window, procedure, DialogMessageKind::Command, kOkCommand);
        return;
    case DialogStep::Kind::Cancel:
        Send(window, procedure, DialogMessageKind::Command, kCancelCommand);
        return;
    case DialogStep::Kind::Back:
        // Back goes to the procedure as a hot key, not to the focused control; the procedure may
        // pass it on with SendBackToFocus.
        Send(window, procedure, DialogMessageKind::HotKey, 0, 0, vk::Back);
        return;
    case DialogStep::Kind::Focus:
        // Moving focus sends the procedure no message.
        window.Focus(step.id);
        return;
    case DialogStep::Kind::Press:
        StepSpinList(window, procedure, step.key);
        return;
    case DialogStep::Kind::Run:
        // Lets a script reach into the window directly; an empty action is skipped.
        if (step.action) step.action(window);
        return;
    }
}

}  // namespace

// Only kind, id and text come from the plan; check state, selection, entries and the digits-only
// flag start at the control's defaults.
HeadlessDialogWindow::HeadlessDialogWindow(const DialogDescription& plan)
    : templateId(plan.id), title(plan.title) {
    for (const DialogControlDescription& c : plan.controls) {
        HeadlessControl control;
        control.kind = c.kind;
        control.id = c.id;
        control.text = c.text;
        controls.push_back(std::move(control));
    }
}

HeadlessControl* HeadlessDialogWindow::Find(std::uint16_t id) {
    // Id 0 never matches, so an unset focus finds nothing; with duplicate ids the first control
    // wins.
    if (id == 0) return nullptr;
    for (HeadlessControl& control : controls)
        if (control.id == id) return &control;
    return nullptr;
}

void HeadlessDialogWindow::SetText(std::uint16_t id, std::u16string_view text) {
    if (HeadlessControl* control = Find(id)) control->text = text;
}

std::u16string HeadlessDialogWindow::Text(std::uint16_t id, std::size_t limit) {
    const HeadlessControl* control = Find(id);
    if (!control || limit == 0) return {};
    // Behaves like a buffer of limit characters with room for a terminator: u"Hello" with limit 4
    // gives u"Hel", and limit 0 gives nothing.
    return control->text.substr(0, limit - 1);
}

void HeadlessDialogWindow::SetDigitsOnly(std::uint16_t id) {
    if (HeadlessControl* control = Find(id)) control->digitsOnly = true;
}

void HeadlessDialogWindow::AddEntry(std::uint16_t id, std::u16string_view text) {
    if (HeadlessControl* control = Find(id)) control->entries.emplace_back(text);
}

void HeadlessDialogWindow::SetSelection(std::uint16_t id, int index) {
    HeadlessControl* control = Find(id);
    if (!control) return;
    // Entries must be added before a selection can hold; an index out of range clears it to -1.
    const bool inRange = index >= 0 && static_cast<std::size_t>(index) < control->entries.size();
    control->selection = inRange ? index : -1;
}

int HeadlessDialogWindow::Selection(std::uint16_t id) {
    const HeadlessControl* control = Find(id);
    // -1 both for an unknown control and for one with nothing selected.
    return control ? control->selection : -1;
}

void HeadlessDialogWindow::SetCheck(std::uint16_t id, bool value) {
    if (HeadlessControl* control = Find(id)) control->checked = value;
}

bool HeadlessDialogWindow::Checked(std::uint16_t id) {
    const HeadlessControl* control = Find(id);
    return control && control->checked;
}

bool HeadlessDialogWindow::EditHasFocus() {
    const HeadlessControl* control = Find(focus);
    return control && control->kind == DialogControlKind::Edit;
}

void HeadlessDialogWindow::SendBackToFocus() {
    HeadlessControl* control = Find(focus);
    // Removes the last character, not one at a caret, and only when the focused control is a
    // non-empty edit.
    if (!control || control->kind != DialogControlKind::Edit || control->text.empty()) return;
    control->text.pop_back();
}

void HeadlessDialogWindow::End(int value) {
    // Only the first End counts; later calls keep the first result.
    if (ended) return;
    ended = true;
    result = value;
}

DialogStep DialogStep::Check(std::uint16_t id, bool checked) {
    DialogStep step;
    step.kind = Kind::Check;
    step.id = id;
    // The checked state travels in index as 1 or 0, which Perform compares against the box.
    step.index = checked ? 1 : 0;
    return step;
}

DialogStep DialogStep::Choose(std::uint16_t id, int index) {
    DialogStep step;
    step.kind = Kind::Choose;
    step.id = id;
    step.index = index;
    return step;
}

DialogStep DialogStep::Type(std::uint16_t id, std::u16string text) {
    DialogStep step;
    step.kind = Kind::Type;
    step.id = id;
    step.text = std::move(text);
    return step;
}

DialogStep DialogStep::Ok() { return {}; }

DialogStep DialogStep::Cancel() {
    DialogStep step;
    step.kind = Kind::Cancel;
    return step;
}

DialogStep DialogStep::Back() {
    DialogStep step;
    step.kind = Kind::Back;
    return step;
}

DialogStep DialogStep::Focus(std::uint16_t id) {
    DialogStep step;
    step.kind = Kind::Focus;
    step.id = id;
    return step;
}

DialogStep DialogStep::Press(std::uint32_t virtualKey) {
    DialogStep step;
    step.kind = Kind::Press;
    step.key = virtualKey;
    return step;
}

DialogStep DialogStep::Run(std::function<void(HeadlessDialogWindow&)> action) {
    DialogStep step;
    step.kind = Kind::Run;
    step.action = std::move(action);
    return step;
}

const HeadlessControl* DialogRun::Find(std::uint16_t id) const {
    for (const HeadlessControl& control : controls)
        if (control.id == id && id != 0) return &control;
    return nullptr;
}

int HeadlessHost::RunModalDialog(const DialogDescription& plan, DialogProcedure procedure,
                                 void* parameter) {
    // With no script queued the dialog runs with no steps and is cancelled below; failToOpen
    // records a failed run and never calls the procedure.
    calls.push_back("Dialog " + std::to_string(plan.id));
    DialogScript script;
    if (!dialogScripts.empty()) {
        script = std::move(dialogScripts.front());
        dialogScripts.pop_front();
    }
    if (script.failToOpen) {
        dialogRuns.push_back({false, kDialogFailed, plan.id, {}, {}, 0});
        return kDialogFailed;
    }

    HeadlessDialogWindow window(plan);
    DialogMessage init;
    init.kind = DialogMessageKind::Init;
    init.parameter = parameter;
    // An Init result of 1 puts focus on the first control that is not Static, for example an edit
    // after two labels; any other result leaves focus to the procedure.
    if (procedure(window, init) == 1) {
        const auto first = std::find_if(window.controls.begin(), window.controls.end(),
                                        [](const HeadlessControl& c) {
                                            return c.kind != DialogControlKind::Static;
                                        });
        if (first != window.controls.end()) window.focus = first->id;
    }
    for (const DialogStep& step : script.steps) {
        // Steps after the dialog has ended are dropped.
        if (window.ended) break;
        Perform(window, procedure, step);
    }
    // A script that runs out sends Cancel, as a user closing the dialog would.
    if (!window.ended) Perform(window, procedure, DialogStep::Cancel());
    // A dialog that will not end on Cancel would hold a real user forever;
    // the script ends it as the cancel every caller expects.
    if (!window.ended) window.End(kCancelCommand);
    // Every opened run gets Destroy after it has ended, whatever ended it.
    Send(window, procedure, DialogMessageKind::Destroy);

    // The final controls, title and focus are copied out so tests can inspect them after the
    // window is gone.
    dialogRuns.push_back(
        {true, window.result, plan.id, window.title, window.controls, window.focus});
    return window.result;
}

}  // namespace vane::headless
