// The desktop widget of the single-line word-entry box over the screen,
// with the key filter the program gives it.
#pragma once

#include <functional>

#include <QLineEdit>

#include "platform/host.h"

namespace vane::qt {

class WordEntryWidget : public QLineEdit {
public:
    // backKey: the Back key was pressed while a bar lets it reach the
    // program; answers whether it was taken.
    using BackKey = std::function<bool()>;
    // A key the window's soft-key bar takes before the box (the keypad's F1
    // and F2); answers whether it was taken.
    using SoftKeys = std::function<bool(std::uint32_t key)>;

    // keypad: the star key is a command there, never text.
    WordEntryWidget(QWidget* parent, WordEntryKeyFilter filter, BackKey backKey,
                    SoftKeys softKeys, bool keypad);

protected:
    // The box handles a key first; keys the handheld has then go through the
    // filter with the length and caret seen before. No key goes on to the
    // window behind the box: the filter decides what the screen sees.
    void keyPressEvent(QKeyEvent* event) override;

private:
    WordEntryKeyFilter filter_;
    BackKey backKey_;
    SoftKeys softKeys_;
    bool keypad_;
};

}  // namespace vane::qt
