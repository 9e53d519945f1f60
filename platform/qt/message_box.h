// The desktop host's message box: the toolkit's box, sized, placed and
// answered as the handheld's were.
#pragma once

#include <functional>

#include <QMessageBox>

class QDialogButtonBox;
class QGridLayout;

namespace vane::qt {

class BoxTextView;

// A message box that the host sizes and places itself once the toolkit has
// sized it, and before it is mapped, so that it never shows first where or
// as the toolkit made it. It stands within the window (room gives the
// window's size), as a box on the handheld spanned its screen. Its text
// keeps each line whole where it fits in the window's width less the icon
// and margins beside the text, and wraps within that width where it does
// not; a text taller than the window leaves the box scrolls inside it, by
// the keys Up and Down (the buttons keep the focus), the wheel or its bar.
class PlacedBox : public QMessageBox {
public:
    PlacedBox(QWidget* owner, std::function<QSize()> room, std::function<void(QWidget&)> place);

    // The keypad's soft keys answer the box, as the handheld's boxes did.
    void AnswerSoftKeys() { softKeys_ = true; }
    // Whether the program had the activation (the box's or its window's)
    // when the box was answered.
    bool AnsweredInFront() const { return answeredInFront_; }

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    // The toolkit sizes the box again at each layout request.
    bool event(QEvent* event) override;
    // While the text scrolls, Up, Down and the page keys scroll it, whether
    // the box or one of its buttons has the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // F1 presses the first button (是, 确定), F2 the last (否, or the only one).
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Puts the text in the label's place, down to the buttons beside the
    // icon, and sizes the box around it, within the room.
    void FitText();
    // Gives the text's view the width that keeps the text's lines whole
    // within allowed less what stands beside it; answers the box's width.
    int FitWidth(QGridLayout& grid, QDialogButtonBox& answers, int allowed);

    std::function<QSize()> room_;
    std::function<void(QWidget&)> place_;
    BoxTextView* text_ = nullptr;
    bool softKeys_ = false;
    bool answeredInFront_ = false;
};

// The buttons speak the interface's language, not the toolkit's English.
void NameButtonsInChinese(QMessageBox& box);

}  // namespace vane::qt
