/*
 * Shows a dialog with a prompt and a one-line edit, and reads its text into a caller's buffer. The
 * constructor caps the length at what the buffer holds, and OnInit fills the window from the
 * prompt, title and the buffer's terminated text. OnOk copies the edit's text back and ends with
 * OK only when it is not empty. RunSearchDialog terminates the previous search text, brings the
 * screen behind up to date, runs the dialog and returns a view into the buffer.
 */
#include "ui/text_input_dialog.h"

#include <algorithm>
#include <string>

#include "core/app_context.h"
#include "core/main_window.h"
#include "ui/dialog_templates.h"

namespace vane {
namespace {

constexpr std::u16string_view kSearchPrompt = u"请输入搜索信息：";
constexpr std::u16string_view kSearchTitle = u"搜索...";
// Characters of the search text and its terminator.
constexpr std::uint8_t kSearchMaximum = 40;

// The text the buffer holds up to its terminator.
std::u16string_view Terminated(std::span<const char16_t> buffer) {
    // With no terminator, the whole buffer is the text.
    const auto end = std::find(buffer.begin(), buffer.end(), u'\0');
    return {buffer.data(), static_cast<std::size_t>(end - buffer.begin())};
}

}  // namespace

// A maximum of 40 with a 30-character buffer keeps 30.
TextInputDialog::TextInputDialog(AppContext& app, std::u16string_view prompt,
                                 std::u16string_view title, std::span<char16_t> buffer,
                                 std::uint8_t inputMode, std::uint8_t maximum)
    : DialogBase(app, 1), prompt(prompt), title(title), buffer(buffer), inputMode(inputMode),
      maximumLength(static_cast<std::uint8_t>(std::min<std::size_t>(maximum, buffer.size()))) {}

int TextInputDialog::OnInit() {
    if (!title.empty()) window->SetTitle(title);
    if (!prompt.empty()) window->SetText(dialog_control::kPrompt, prompt);
    if (inputMode == kInputDigits) window->SetDigitsOnly(dialog_control::kInput);
    window->SetText(dialog_control::kInput, Terminated(buffer));
    window->Focus(dialog_control::kInput);
    return 0;
}

void TextInputDialog::OnOk() {
    const std::u16string text = window->Text(dialog_control::kInput, maximumLength);
    std::copy(text.begin(), text.end(), buffer.begin());
    // Text that fills the whole buffer is left without a terminator.
    if (text.size() < buffer.size()) buffer[text.size()] = u'\0';
    resultLength = static_cast<std::uint8_t>(text.size());
    // Empty text ends as a cancel, so RunSearchDialog returns empty.
    EndDialog(resultLength != 0 ? kDialogOk : kDialogCancel);
}

std::u16string_view RunSearchDialog(AppContext& ctx, std::span<char16_t> buffer,
                                    std::size_t length) {
    if (buffer.empty()) return {};
    // A length past the buffer terminates at its last slot: length 50 in 40 slots writes index 39.
    buffer[std::min(length, buffer.size() - 1)] = u'\0';
    TextInputDialog dialog(ctx, kSearchPrompt, kSearchTitle, buffer, kInputText, kSearchMaximum);
    // The screen behind the dialog is brought up to date first.
    RenderBackBuffer(ctx);
    ctx.host->InvalidateWindow();
    if (RunDialog(dialog, dialog_template::kTextInput) != kDialogOk) return {};
    // The view points into buffer and is valid only while buffer is.
    return {buffer.data(), dialog.resultLength};
}

}  // namespace vane
