// Modal dialogs as the program describes them: a title, a size and controls
// placed in dialog units, and a soft-key bar. A host runs a dialog modally
// and hands every message to the program's dialog procedure, which acts on
// the dialog through its window.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vane {

struct SoftKeyBarDescription;

enum class DialogControlKind : std::uint8_t {
    Static,        // a line of text
    CheckBox,      // checks and unchecks itself when clicked
    DropDownList,  // a closed list of entries, one selected or none
    Edit,          // a single line of text, bordered, scrolling sideways
    SpinList,      // one entry of a list at a time, stepped by Left and Right
                   // without wrapping, one selected or none
};

// A rectangle in dialog units: a quarter of the dialog font's average
// character width across, an eighth of its height down.
struct DialogUnits {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;  // of a drop-down list: the height of its opened list
};

struct DialogControlDescription {
    DialogControlKind kind = DialogControlKind::Static;
    std::uint16_t id = 0;  // 0 for a static text that nobody changes
    std::u16string_view text;
    DialogUnits place;
    bool alignRight = false;  // a static text set against the right edge of its place
};

// A dialog that fills the screen, with its soft-key bar in place of the screen's.
struct DialogDescription {
    std::uint16_t id = 0;
    std::u16string_view title;
    std::int16_t width = 0;  // dialog units; the host may lay out a larger area
    std::int16_t height = 0;
    const SoftKeyBarDescription* bar = nullptr;
    std::span<const DialogControlDescription> controls;
};

enum class DialogMessageKind : std::uint8_t {
    Init,     // first message; parameter: what RunModalDialog was given
    Command,  // id of the control or soft key, code: its notification (0 for a click)
    HotKey,   // key: a key the bar hands to the dialog (the Back key)
    Destroy,  // last message; the controls still exist
};

// Notification codes of control commands.
namespace dialog_notify {
constexpr std::uint16_t kClicked = 0;           // a button or check box was clicked
constexpr std::uint16_t kSelectionChange = 1;   // a list's selection changed
constexpr std::uint16_t kEditChange = 0x0300;   // an edit's text changed
}  // namespace dialog_notify

struct DialogMessage {
    DialogMessageKind kind = DialogMessageKind::Command;
    std::uint16_t id = 0;
    std::uint16_t code = 0;
    std::uint32_t key = 0;
    void* parameter = nullptr;
};

// A running dialog as its procedure sees it. Control ids that the dialog
// does not have are ignored (reads give empty text, no selection, unchecked).
class DialogWindow {
public:
    virtual ~DialogWindow() = default;

    virtual void SetTitle(std::u16string_view title) = 0;
    virtual void SetText(std::uint16_t id, std::u16string_view text) = 0;
    // At most limit - 1 characters of the control's text (none for a limit of 0).
    virtual std::u16string Text(std::uint16_t id, std::size_t limit) = 0;
    // An edit that takes digits only from now on.
    virtual void SetDigitsOnly(std::uint16_t id) = 0;
    virtual void AddEntry(std::uint16_t id, std::u16string_view text) = 0;
    // index -1, or any index past the entries: no selection.
    virtual void SetSelection(std::uint16_t id, int index) = 0;
    // The selected entry; -1 when none is.
    virtual int Selection(std::uint16_t id) = 0;
    virtual void SetCheck(std::uint16_t id, bool checked) = 0;
    virtual bool Checked(std::uint16_t id) = 0;
    virtual void Focus(std::uint16_t id) = 0;
    // True when an edit of the dialog has the focus.
    virtual bool EditHasFocus() = 0;
    // Hands the Back key to the focused edit, which deletes the character
    // before its caret.
    virtual void SendBackToFocus() = 0;
    // Ends the modal run with value once the current message is handled.
    virtual void End(int value) = 0;

    // The program's own slot, empty until the procedure fills it.
    void* user = nullptr;
};

// The program's procedure, called for every message of a running dialog.
// The answer to Init: 1 puts the focus on the first control that takes it,
// 0 leaves the focus where the procedure put it. Other answers are ignored.
using DialogProcedure = int (*)(DialogWindow& window, const DialogMessage& message);

// The selection of a spin list of count entries after one step of Left
// (direction -1) or Right (+1): it stops at both ends, and a list without a
// selection shows its first entry.
constexpr int SpinListStep(int selection, int count, int direction) {
    if (count <= 0) return -1;
    if (selection < 0 || selection >= count) return 0;
    const int next = selection + direction;
    return next < 0 ? 0 : next >= count ? count - 1 : next;
}

// The value RunModalDialog gives when the dialog could not be made.
constexpr int kDialogFailed = -1;

}  // namespace vane
