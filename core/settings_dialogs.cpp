#include "core/settings_dialogs.h"

#include <string_view>

#include "core/app_context.h"
#include "screens/listening/listening_screen.h"
#include "screens/text/text_screen.h"
#include "ui/dialog_templates.h"

namespace vane {
namespace {

namespace id = dialog_control;

constexpr std::u16string_view kClozeRatios[] = {u"无", u"10%", u"20%", u"30%", u"40%", u"50%"};
constexpr std::u16string_view kSpeeds[] = {u"慢", u"稍慢", u"正常", u"稍快", u"快"};
// The order of the colour table.
constexpr std::u16string_view kColours[] = {u"白", u"黑", u"灰", u"蓝", u"红", u"绿", u"黄"};
constexpr std::u16string_view kSentenceScreenTitle = u"Frasio设置";

// Bytes of the listening mode's settings.
constexpr std::size_t kListenLargeFont = 1;
constexpr std::size_t kListenRepeats = 2;  // the repeat count minus 1
constexpr std::size_t kListenSpeed = 3;
constexpr std::size_t kListenPause = 4;  // seconds
constexpr std::size_t kListenCloze = 5;

// Bytes of the text modes' settings.
constexpr std::size_t kTextLineSpacing = 2;
constexpr std::size_t kTextLargeFont = 4;
constexpr std::size_t kTextForeignColour = 6;
constexpr std::size_t kTextBackground = 7;
constexpr std::size_t kTextReadingLine = 8;
constexpr std::size_t kTextChineseColour = 9;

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
    FillChoiceStrings(*this, id::kClozeRatio, kClozeRatios, settings[kListenCloze]);
    FillChoiceNumbers(*this, id::kRepeatCount, 1, 10, settings[kListenRepeats]);
    FillChoiceNumbers(*this, id::kPause, 0, 20, settings[kListenPause]);
    FillChoiceStrings(*this, id::kSpeed, kSpeeds, settings[kListenSpeed]);
    window->SetCheck(id::kLargeFont, settings[kListenLargeFont] != 0);
    return 0;
}

void ListeningSettingsDialog::OnOk() {
    settings[kListenRepeats] = SelectionByte(*this, id::kRepeatCount);
    settings[kListenPause] = SelectionByte(*this, id::kPause);
    settings[kListenSpeed] = SelectionByte(*this, id::kSpeed);
    settings[kListenLargeFont] = window->Checked(id::kLargeFont) ? 1 : 0;
    settings[kListenCloze] = SelectionByte(*this, id::kClozeRatio);
    EndDialog(kDialogOk);
    apply(app);
}

DisplaySettingsDialog::DisplaySettingsDialog(AppContext& app, ModeSettingsBytes& settings,
                                             void (*apply)(AppContext&, int))
    : DialogBase(app, 0), settings(settings), apply(apply) {}

int DisplaySettingsDialog::OnInit() {
    largeFontAtOpening = settings[kTextLargeFont];
    FillChoiceNumbers(*this, id::kLineSpacing, 0, 6, settings[kTextLineSpacing]);
    FillChoiceStrings(*this, id::kBackgroundColour, kColours, settings[kTextBackground]);
    FillChoiceStrings(*this, id::kForeignColour, kColours, settings[kTextForeignColour]);
    FillChoiceStrings(*this, id::kChineseColour, kColours, settings[kTextChineseColour]);
    FillChoiceStrings(*this, id::kReadingLineColour, kColours, settings[kTextReadingLine]);
    window->SetCheck(id::kLargeFont, settings[kTextLargeFont] != 0);
    if (app.screenMode != kReadingScreen) window->SetTitle(kSentenceScreenTitle);
    return 1;
}

void DisplaySettingsDialog::OnOk() {
    settings[kTextLargeFont] = window->Checked(id::kLargeFont) ? 1 : 0;
    settings[kTextLineSpacing] = SelectionByte(*this, id::kLineSpacing);
    settings[kTextBackground] = SelectionByte(*this, id::kBackgroundColour);
    settings[kTextForeignColour] = SelectionByte(*this, id::kForeignColour);
    settings[kTextChineseColour] = SelectionByte(*this, id::kChineseColour);
    settings[kTextReadingLine] = SelectionByte(*this, id::kReadingLineColour);
    EndDialog(kDialogOk);
    apply(app, settings[kTextLargeFont] != largeFontAtOpening ? 1 : 0);
}

int RunListeningSettingsDialog(AppContext& ctx) {
    ListeningSettingsDialog dialog(ctx, ctx.modeSettings, ApplyListeningSettings);
    return RunDialog(dialog, dialog_template::kListeningSettings);
}

int RunDisplaySettingsDialog(AppContext& ctx) {
    DisplaySettingsDialog dialog(ctx, ctx.modeSettings, RelayoutTextScreen);
    return RunDialog(dialog, dialog_template::kDisplaySettings);
}

}  // namespace vane
