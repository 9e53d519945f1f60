// The text-input dialog run as the program runs it, over the program on the
// desktop host: act is handed the dialog and its edit, inside the dialog's
// run, once the edit has the focus; a dialog that act leaves open is ended.
#pragma once

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/qt/modal_dialog.h"
#include "tests/qt/end_left_dialog.h"
#include "tests/qt/program_on_qt.h"
#include "ui/dialog_templates.h"
#include "ui/text_input_dialog.h"

namespace vane::qt {

struct TextInputOutcome {
    int result = -1;
    std::u16string text;  // what the dialog left in its buffer
};

inline TextInputOutcome RunTextInput(ProgramOnQt& program, std::u16string_view prompt,
                                     std::u16string_view initial, std::uint8_t inputMode,
                                     const std::function<void(ModalDialog&, QLineEdit&)>& act) {
    std::array<char16_t, 40> buffer{};
    std::copy_n(initial.begin(), std::min(initial.size(), buffer.size() - 1), buffer.begin());
    TextInputDialog dialog(*program.ctx, prompt, u"", buffer, inputMode, 40);
    QTimer::singleShot(0, [&] {
        const EndLeftDialog guard{program.host};
        ModalDialog* shown = program.host.TopDialog();
        ASSERT_TRUE(shown);
        auto* edit = qobject_cast<QLineEdit*>(shown->Control(dialog_control::kInput));
        ASSERT_TRUE(edit);
        ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 5000));
        act(*shown, *edit);
    });
    TextInputOutcome outcome;
    outcome.result = RunDialog(dialog, dialog_template::kTextInput);
    outcome.text = std::u16string(buffer.data());
    return outcome;
}

}  // namespace vane::qt
