/*
 * Two dialogs edit bytes of ctx.modeSettings in place. OnInit fills each list and the check box
 * from the current bytes. OnOk reads every selection back into the same bytes, ends the dialog,
 * and then calls the apply function that the Run function passed in; that call is how the screen
 * takes the new values on. The bytes hold list positions, so the order of the string tables fixes
 * what each stored value means. The display dialog also keeps the large-font byte from opening, so
 * that apply can learn whether the font changed.
 */
#include "core/settings_dialogs.h"

#include <string_view>

#include "core/app_context.h"
#include "core/mode_settings.h"
#include "screens/listening/listening_screen.h"
#include "screens/text/text_screen.h"
#include "ui/dialog_templates.h"

namespace vane {
namespace {

namespace id = dialog_control;

// The stored cloze and speed bytes are positions in these lists, so reordering or inserting an
// entry changes what bytes already stored select.
constexpr std::u16string_view kClozeRatios[] = {u"无", u"10%", u"20%", u"30%", u"40%", u"50%"};
constexpr std::u16string_view kSpeeds[] = {u"慢", u"稍慢", u"正常", u"稍快", u"快"};
// The order of the colour table.
constexpr std::u16string_view kColours[] = {u"白", u"黑", u"灰", u"蓝", u"红", u"绿", u"黄"};
constexpr std::u16string_view kSentenceScreenTitle = u"Frasio设置";

// A list's selected position as its byte; a list without a selection stores 0.
std::uint8_t SelectionByte(DialogBase& dialog, std::uint16_t control) {
    const int selected = dialog.window->Selection(control);
    return static_cast<std::uint8_t>(selected < 0 ? 0 : selected);
}

}  // namespace

ListeningSettingsDialog::ListeningSettingsDialog(AppContext& app, ModeSettingsBytes& settings,
                                                 void (*apply)(AppContext&))
    : DialogBase(app, 0), settings(settings), apply(apply) {}

int ListeningSettingsDialog::OnInit() {
    FillChoiceStrings(*this, id::kClozeRatio, kClozeRatios, settings[listen_setting::kCloze]);
    FillChoiceNumbers(*this, id::kRepeatCount, 1, 10, settings[listen_setting::kRepeats]);
    FillChoiceNumbers(*this, id::kPause, 0, 20, settings[listen_setting::kPause]);
    FillChoiceStrings(*this, id::kSpeed, kSpeeds, settings[listen_setting::kSpeed]);
    window->SetCheck(id::kLargeFont, settings[listen_setting::kLargeFont] != 0);
    return 0;
}

void ListeningSettingsDialog::OnOk() {
    settings[listen_setting::kRepeats] = SelectionByte(*this, id::kRepeatCount);
    settings[listen_setting::kPause] = SelectionByte(*this, id::kPause);
    settings[listen_setting::kSpeed] = SelectionByte(*this, id::kSpeed);
    // The check box is stored as exactly 1 or 0, and OnInit reads it back by comparing with 0.
    settings[listen_setting::kLargeFont] = window->Checked(id::kLargeFont) ? 1 : 0;
    settings[listen_setting::kCloze] = SelectionByte(*this, id::kClozeRatio);
    // Every byte is written before apply runs, so the screen sees only the confirmed values.
    EndDialog(kDialogOk);
    apply(app);
}

DisplaySettingsDialog::DisplaySettingsDialog(AppContext& app, ModeSettingsBytes& settings,
                                             void (*apply)(AppContext&, int))
    : DialogBase(app, 0), settings(settings), apply(apply) {}

int DisplaySettingsDialog::OnInit() {
    // This is taken before the user can touch the check box, and OnOk compares against it. For
    // example, opened with 0 and closed checked gives apply 1; closed as it was opened gives 0.
    largeFontAtOpening = settings[text_setting::kLargeFont];
    FillChoiceNumbers(*this, id::kLineSpacing, 0, 6, settings[text_setting::kLineSpacing]);
    FillChoiceStrings(*this, id::kBackgroundColour, kColours, settings[text_setting::kBackground]);
    FillChoiceStrings(*this, id::kForeignColour, kColours, settings[text_setting::kForeignColour]);
    FillChoiceStrings(*this, id::kChineseColour, kColours, settings[text_setting::kChineseColour]);
    FillChoiceStrings(*this, id::kReadingLineColour, kColours, settings[text_setting::kReadingLine]);
    window->SetCheck(id::kLargeFont, settings[text_setting::kLargeFont] != 0);
    // Any screen mode other than the reading screen gets this other title; the reading screen
    // keeps the template's title.
    if (app.screenMode != kReadingScreen) window->SetTitle(kSentenceScreenTitle);
    return 1;
}

void DisplaySettingsDialog::OnOk() {
    settings[text_setting::kLargeFont] = window->Checked(id::kLargeFont) ? 1 : 0;
    settings[text_setting::kLineSpacing] = SelectionByte(*this, id::kLineSpacing);
    settings[text_setting::kBackground] = SelectionByte(*this, id::kBackgroundColour);
    settings[text_setting::kForeignColour] = SelectionByte(*this, id::kForeignColour);
    settings[text_setting::kChineseColour] = SelectionByte(*this, id::kChineseColour);
    settings[text_setting::kReadingLine] = SelectionByte(*this, id::kReadingLineColour);
    EndDialog(kDialogOk);
    apply(app, settings[text_setting::kLargeFont] != largeFontAtOpening ? 1 : 0);
}

// Both Run functions bind the dialog to ctx.modeSettings, so the bytes edited are those of the
// mode current when the dialog opens.
int RunListeningSettingsDialog(AppContext& ctx) {
    ListeningSettingsDialog dialog(ctx, ctx.modeSettings, ApplyListeningSettings);
    return RunDialog(dialog, dialog_template::kListeningSettings);
}

int RunDisplaySettingsDialog(AppContext& ctx) {
    DisplaySettingsDialog dialog(ctx, ctx.modeSettings, RelayoutTextScreen);
    return RunDialog(dialog, dialog_template::kDisplaySettings);
}

}  // namespace vane
