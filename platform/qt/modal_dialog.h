// A modal dialog of the desktop host: a widget over the main window's
// screen area (no window of its own), its controls placed from dialog units
// by the normal font, run in a nested event loop.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <QEventLoop>
#include <QRect>
#include <QWidget>

#include "platform/dialog_window.h"
#include "platform/qt/widget_look.h"
#include "profiles/screen_profile.h"

class QLabel;
class QLineEdit;

namespace vane::qt {

class ModalDialog : public QWidget, public DialogWindow {
public:
    // A key the host's soft-key bar takes (the keypad's F1 and F2 press its
    // buttons); answers whether it was taken.
    using SoftKeys = std::function<bool(std::uint32_t key)>;

    // Covers area of parent (window pixels); the soft-key bar is the host's,
    // and softKeys gives it the keys it takes whichever control has the focus.
    ModalDialog(QWidget* parent, const DialogDescription& plan, const ScreenProfile& profile,
                const QRect& area, int scale, const WidgetMetrics& metrics,
                DialogProcedure procedure, SoftKeys softKeys);
    ~ModalDialog() override;

    // Sends the init message with parameter and runs until the dialog ends;
    // then sends the destroy message. Returns the value it was ended with.
    int Run(void* parameter);
    // A command of a soft key or control, handed to the procedure.
    void Command(std::uint16_t id, std::uint16_t code);

    // The widget of a control; null when the dialog has no such id.
    QWidget* Control(std::uint16_t id) const;
    QLabel& TitleLabel() { return *title_; }
    // The control that holds the window's focus; null when none of the
    // dialog's does. The window's, not the application's: keys reach it
    // whether or not the desktop window is active.
    QWidget* FocusedControl() const;
    // Gives the focus back to the control that had it last, else the dialog.
    void TakeFocus();
    // Whether the dialog was ended; its run returns once the current event is handled.
    bool Ended() const { return ended_; }

    // DialogWindow.
    void SetTitle(std::u16string_view text) override;
    void SetText(std::uint16_t id, std::u16string_view text) override;
    std::u16string Text(std::uint16_t id, std::size_t limit) override;
    void SetDigitsOnly(std::uint16_t id) override;
    void AddEntry(std::uint16_t id, std::u16string_view text) override;
    void SetSelection(std::uint16_t id, int index) override;
    int Selection(std::uint16_t id) override;
    void SetCheck(std::uint16_t id, bool checked) override;
    bool Checked(std::uint16_t id) override;
    void Focus(std::uint16_t id) override;
    bool EditHasFocus() override;
    void SendBackToFocus() override;
    void End(int value) override;

protected:
    // Keys and taps stay with the dialog: none reaches the screen behind it.
    // Escape is the Back key, handed to the procedure as a hot key; in the
    // touch edition, which has no Back key, Escape presses the bar's cancel
    // key (the right one) and Enter its confirming key (the left one). In
    // the keypad edition F1 and F2 press the bar's keys, Up and Down move
    // the focus from control to control, and Left and Right step a spin list
    // or move an edit's caret and do nothing on any other control.
    void keyPressEvent(QKeyEvent* event) override;
    // Releases stay with the dialog as well.
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The soft keys, Up and Down, Left and Right on a control of a keypad dialog.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Send(const DialogMessage& message);
    // Dialog units to pixels: a quarter of the font's average character
    // width across and an eighth of its height down, shrunk where the
    // template's controls would reach past the dialog's edge.
    struct UnitScale {
        int pixelsX, unitsX;  // pixels across = units * pixelsX / unitsX
        int pixelsY, unitsY;
        int Across(int units) const { return units * pixelsX / unitsX; }
        int Down(int units) const { return units * pixelsY / unitsY; }
    };

    // Places the control within room, the part of the dialog below its title.
    void MakeControl(const DialogControlDescription& plan, const UnitScale& unit, const QRect& room);
    // A wrapped text takes the height its lines need, out of the room the
    // dialog has below its lowest control, so that every control stays in
    // sight; the controls below it move down by as much.
    void FitTexts();
    QLineEdit* FocusedEdit() const;
    // The keypad's soft keys, whatever has the focus; true when taken.
    bool PressSoftKey(const QKeyEvent& event);
    // To the control before (-1) or after (1) the focused one, in template order.
    void MoveFocus(int direction);

    DialogProcedure procedure_;
    SoftKeys softKeys_;
    Edition edition_;
    std::uint32_t confirmCommand_ = 0;
    std::uint32_t cancelCommand_ = 0;
    QLabel* title_ = nullptr;
    std::map<std::uint16_t, QWidget*> controls_;
    std::vector<QWidget*> focusOrder_;  // the controls that take the focus, in template order
    // Where each control lies by its template, in pixels, and its top and
    // bottom in dialog units.
    struct Placed {
        QWidget* widget;
        QRect place;
        int top, bottom;
    };
    std::vector<Placed> placed_;
    int roomBelow_ = 0;  // pixels of the dialog below its lowest control
    QEventLoop loop_;
    bool running_ = false;
    bool ended_ = false;
    int result_ = 0;
};

}  // namespace vane::qt
