#include "ui/dialog_base.h"

#include "core/app_context.h"
#include "core/menu_bar.h"
#include "core/number_format.h"
#include "platform/ui_event.h"
#include "ui/dialog_templates.h"

namespace vane {
namespace {

// The keypad edition's dialog bar hands the Back key to the dialog: it
// deletes a character in a focused edit of a dialog that wants that, and
// otherwise ends the dialog with 0, which every caller takes as a cancel.
int OnKeypadHotKey(DialogBase& dialog, const DialogMessage& message) {
    if (message.key != vk::Back) return 0;
    if (dialog.backEditsText && dialog.window->EditHasFocus())
        dialog.window->SendBackToFocus();
    else
        dialog.window->End(0);
    return 0;
}

}  // namespace

DialogBase::DialogBase(AppContext& app, int backEditsText)
    : app(app), backEditsText(backEditsText), menuBarId(menu_bar::kDialog) {}

int DialogBase::OnMessage(const DialogMessage&) { return 0; }

void DialogBase::OnDestroy() {}

int DialogBase::OnInit() { return 1; }

void DialogBase::OnOk() { EndDialog(kDialogOk); }

void DialogBase::OnCancel() { EndDialog(kDialogCancel); }

void DialogBase::OnCommand(std::uint16_t) {}

void DialogBase::OnControlNotify(std::uint16_t, std::uint16_t) {}

void DialogBase::EndDialog(int value) {
    if (window) window->End(value);
}

int RunDialog(DialogBase& dialog, std::uint16_t templateId) {
    AppContext& ctx = dialog.app;
    const DialogDescription* found = FindDialogTemplate(templateId, *ctx.profile);
    const SoftKeyBarDescription* bar = FindMenuBar(dialog.menuBarId);
    if (!found || !bar) return kDialogFailed;
    DialogDescription plan = *found;
    plan.bar = bar;
    // A counter, so that a message box shown from inside the dialog leaves
    // it counted as open until it ends.
    ++ctx.modalBoxOpen;
    const int result = ctx.host->RunModalDialog(plan, DialogProc, &dialog);
    --ctx.modalBoxOpen;
    dialog.window = nullptr;
    return result;
}

int DialogProc(DialogWindow& window, const DialogMessage& message) {
    if (message.kind == DialogMessageKind::Init) {
        auto* dialog = static_cast<DialogBase*>(message.parameter);
        if (!dialog) return 0;
        window.user = dialog;
        dialog->window = &window;
        // The whole screen is repainted after the dialog.
        dialog->app.repaintFlags = repaint::kAll;
        return dialog->OnInit();
    }
    auto* dialog = static_cast<DialogBase*>(window.user);
    if (!dialog) return 0;
    switch (message.kind) {
    case DialogMessageKind::Destroy: dialog->OnDestroy(); return 0;
    case DialogMessageKind::Command:
        if (message.code != 0)
            dialog->OnControlNotify(message.id, message.code);
        else if (message.id == kDialogOk)
            dialog->OnOk();
        else if (message.id == kDialogCancel)
            dialog->OnCancel();
        else
            dialog->OnCommand(message.id);
        return 0;
    case DialogMessageKind::HotKey:
        if (dialog->app.profile->edition == Edition::Smartphone)
            return OnKeypadHotKey(*dialog, message);
        return dialog->OnMessage(message);
    default: return dialog->OnMessage(message);
    }
}

void FillChoiceStrings(DialogBase& dialog, std::uint16_t id,
                       std::span<const std::u16string_view> strings, int selected) {
    if (!dialog.window) return;
    for (std::u16string_view s : strings) dialog.window->AddEntry(id, s);
    dialog.window->SetSelection(id, selected);
}

void FillChoiceNumbers(DialogBase& dialog, std::uint16_t id, int first, int count, int selected) {
    if (!dialog.window) return;
    for (int n = first; n < first + count; ++n)
        dialog.window->AddEntry(id, FormatNumber(static_cast<std::uint32_t>(n), kSignedDecimal));
    dialog.window->SetSelection(id, selected);
}

}  // namespace vane
