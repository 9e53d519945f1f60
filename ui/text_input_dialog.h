// The text-input dialog (a prompt and a one-line edit) and the search
// prompt that runs it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "ui/dialog_base.h"

namespace vane {

// Input modes of the edit: 2 takes digits only; the others are the
// handheld's input-method hints and change nothing here.
constexpr std::uint8_t kInputDigits = 2;
constexpr std::uint8_t kInputText = 3;

class TextInputDialog : public DialogBase {
public:
    // buffer holds the edit's first text, terminated, and receives the
    // text read at OK: at most maximum - 1 characters and a terminator
    // (maximum is cut to what the buffer holds).
    TextInputDialog(AppContext& app, std::u16string_view prompt, std::u16string_view title,
                    std::span<char16_t> buffer, std::uint8_t inputMode, std::uint8_t maximum);

    int OnInit() override;
    void OnOk() override;

    std::u16string_view prompt;  // empty: the template's
    std::u16string_view title;   // empty: the template's
    std::span<char16_t> buffer;
    std::uint8_t inputMode = kInputText;
    std::uint8_t resultLength = 0;  // characters read at OK
    std::uint8_t maximumLength = 0;
};

// The search prompt, showing the previous search text (the first length
// characters of buffer). On confirmation the text, 1 to 39 characters, is
// left terminated in buffer and returned for the caller to search for;
// empty when the learner cancelled.
std::u16string_view RunSearchDialog(AppContext& ctx, std::span<char16_t> buffer,
                                    std::size_t length);

}  // namespace vane
