// The dialog class family: every modal dialog is a DialogBase on its
// caller's stack, run by RunDialog from one of the program's templates and
// served by the one procedure DialogProc.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/dialog_window.h"

namespace vane {

struct AppContext;

// Soft-key commands of every dialog's bar.
constexpr std::uint16_t kDialogOk = 1;
constexpr std::uint16_t kDialogCancel = 2;

class DialogBase {
public:
    // backEditsText: 1 when the keypad edition's Back key deletes a
    // character in a focused edit instead of ending the dialog.
    DialogBase(AppContext& app, int backEditsText);
    // Stands for the destruction operation; dialogs live on their caller's
    // stack and are never freed through it.
    virtual ~DialogBase() = default;
    DialogBase(const DialogBase&) = delete;
    DialogBase& operator=(const DialogBase&) = delete;

    // A message the procedure does not route itself; its answer.
    virtual int OnMessage(const DialogMessage& message);
    virtual void OnDestroy();
    // The answer to the init message: 1 lets the dialog focus its first
    // control, 0 means the operation set the focus itself.
    virtual int OnInit();
    virtual void OnOk();
    virtual void OnCancel();
    // A command with notification code 0 and an id other than OK and Cancel.
    virtual void OnCommand(std::uint16_t id);
    // A command with a non-zero notification code, whatever its id.
    virtual void OnControlNotify(std::uint16_t id, std::uint16_t code);

    AppContext& app;
    DialogWindow* window = nullptr;  // null until the init message
    int backEditsText = 0;
    std::uint16_t menuBarId;

protected:
    // Ends the modal run with value.
    void EndDialog(int value);
};

// Runs dialog modally from template templateId over the main window,
// counted as an open modal box for the whole run. Returns the value it was
// ended with; kDialogFailed when the template is unknown or the dialog could
// not be made. Callers take 1 as confirmed and anything else as cancelled.
int RunDialog(DialogBase& dialog, std::uint16_t templateId);
// The one procedure of every dialog.
int DialogProc(DialogWindow& window, const DialogMessage& message);

// Adds the strings to a choice control in order and selects selected (an
// index past them selects nothing).
void FillChoiceStrings(DialogBase& dialog, std::uint16_t id,
                       std::span<const std::u16string_view> strings, int selected);
// Adds the numbers first .. first + count - 1 and selects selected.
void FillChoiceNumbers(DialogBase& dialog, std::uint16_t id, int first, int count, int selected);

}  // namespace vane
