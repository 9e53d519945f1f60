#include "platform/qt/word_entry_widget.h"

#include <QKeyEvent>

#include "platform/qt/virtual_key.h"

namespace vane::qt {

WordEntryWidget::WordEntryWidget(QWidget* parent, WordEntryKeyFilter filter, BackKey backKey,
                                 SoftKeys softKeys, bool keypad)
    : QLineEdit(parent),
      filter_(std::move(filter)),
      backKey_(std::move(backKey)),
      softKeys_(std::move(softKeys)),
      keypad_(keypad) {}

void WordEntryWidget::keyPressEvent(QKeyEvent* event) {
    const std::optional<std::uint32_t> key = VirtualKey(event->key());
    // The soft keys belong to the bar whatever has the focus.
    if ((key == vk::Back && backKey_ && backKey_()) || (key && softKeys_ && softKeys_(*key))) {
        event->accept();
        return;
    }
    const int length = static_cast<int>(text().size());
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    if (!(keypad_ && key == vk::F8)) QLineEdit::keyPressEvent(event);
    event->accept();
    // Letters are the box's own text; they never reach the screen behind.
    const bool letter = key && *key >= 'A' && *key <= 'Z';
    if (key && *key != vk::Back && !letter && filter_) filter_(*key, length, caret);
}

}  // namespace vane::qt
