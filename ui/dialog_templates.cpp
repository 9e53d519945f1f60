/*
 * Holds the program's dialog templates as constant tables and picks one for a template id and a
 * screen profile. Each template is a DialogDescription whose control span points into one of the
 * namespace-scope arrays below, so a returned pointer and its controls stay valid for the whole
 * run. The touch edition keeps one template per id whatever the profile. The keypad edition looks
 * up a pair of profile and id, so each keypad profile lists its own three templates. RunDialog
 * copies the found template and adds the soft-key bar to the copy, leaving these tables untouched.
 */
#include "ui/dialog_templates.h"

#include <array>
#include <span>

namespace vane {
namespace {

namespace id = dialog_control;
using Kind = DialogControlKind;

// Gives a control's kind, id, text and rectangle as left, top, width and height; every builder
// below goes through it, so each table row stays one call.
constexpr DialogControlDescription Control(Kind kind, std::uint16_t controlId, std::u16string_view text,
                                    std::int16_t x, std::int16_t y, std::int16_t w,
                                    std::int16_t h) {
    return {kind, controlId, text, {x, y, w, h}};
}

// The keypad edition's choices are spin lists; the keypad templates' labels
// stand against the lists on their right.
constexpr DialogControlDescription Spin(std::uint16_t controlId, std::int16_t x, std::int16_t y,
                                        std::int16_t w, std::int16_t h) {
    // A spin list carries no text; its label is a separate static control in the same table.
    return Control(Kind::SpinList, controlId, {}, x, y, w, h);
}

// A static with id 0 whose text is aligned right, so its end meets the spin list just past it. In
// the QVGA set, for example, the line-spacing label spans x 5 to 57 and its list starts at 62.
constexpr DialogControlDescription RightLabel(std::u16string_view text, std::int16_t x,
                                              std::int16_t y, std::int16_t w, std::int16_t h) {
    DialogControlDescription label = Control(Kind::Static, 0, text, x, y, w, h);
    label.alignRight = true;
    return label;
}

// The touch layout puts the labels in a left column at x 6 and the drop-down lists at x 68, each
// list 3 units above its label's row. The check box comes first in the array but sits at the
// bottom (y 83).
constexpr std::array kDisplaySettingsControls = {
    Control(Kind::CheckBox, id::kLargeFont, u"使用大字体", 32, 83, 53, 10),
    Control(Kind::Static, 0, u"行间距：", 6, 13, 53, 8),
    Control(Kind::Static, 0, u"背景颜色：", 6, 26, 53, 8),
    Control(Kind::Static, 0, u"外文颜色：", 6, 39, 53, 8),
    Control(Kind::Static, 0, u"中文颜色：", 6, 52, 53, 8),
    Control(Kind::Static, 0, u"阅读线颜色：", 6, 65, 53, 8),
    Control(Kind::DropDownList, id::kLineSpacing, {}, 68, 10, 48, 66),
    Control(Kind::DropDownList, id::kBackgroundColour, {}, 68, 23, 48, 62),
    Control(Kind::DropDownList, id::kForeignColour, {}, 68, 36, 48, 55),
    Control(Kind::DropDownList, id::kChineseColour, {}, 68, 49, 48, 55),
    Control(Kind::DropDownList, id::kReadingLineColour, {}, 68, 62, 48, 53),
};

// In the touch listening settings the check box is at the top, and the pause list (y 37) sits
// above the speed list (y 54), the reverse of the keypad sets.
constexpr std::array kListeningSettingsControls = {
    Control(Kind::CheckBox, id::kLargeFont, u"使用大字体", 35, 7, 56, 10),
    Control(Kind::Static, 0, u"重复次数:", 4, 23, 49, 8),
    Control(Kind::Static, 0, u"句间延迟(秒):", 4, 39, 49, 8),
    Control(Kind::Static, 0, u"播放速度:", 4, 55, 49, 8),
    Control(Kind::Static, 0, u"藏词比例:", 4, 71, 49, 8),
    Control(Kind::DropDownList, id::kRepeatCount, {}, 59, 20, 60, 71),
    Control(Kind::DropDownList, id::kPause, {}, 59, 37, 60, 52),
    Control(Kind::DropDownList, id::kSpeed, {}, 59, 54, 60, 52),
    Control(Kind::DropDownList, id::kClozeRatio, {}, 59, 71, 60, 52),
};

// Unlike the labels, the prompt static has an id and no text, so its text must come from outside
// the template.
constexpr std::array kTextInputControls = {
    Control(Kind::Static, id::kPrompt, {}, 7, 7, 173, 36),
    Control(Kind::Edit, id::kInput, {}, 7, 47, 107, 14),
};

// The keypad edition's templates, one set per keypad profile.

constexpr std::array kKeypadDisplaySettingsQvga = {
    Spin(id::kLineSpacing, 62, 13, 32, 9),
    Spin(id::kBackgroundColour, 62, 25, 32, 9),
    Spin(id::kForeignColour, 62, 37, 32, 9),
    Spin(id::kChineseColour, 62, 49, 32, 9),
    Spin(id::kReadingLineColour, 62, 61, 32, 9),
    Control(Kind::CheckBox, id::kLargeFont, u"使用大字体", 23, 78, 71, 10),
    RightLabel(u"行间距：", 5, 13, 52, 8),
    RightLabel(u"背景颜色：", 7, 25, 50, 8),
    RightLabel(u"外文颜色：", 5, 37, 52, 8),
    RightLabel(u"中文颜色：", 7, 49, 50, 8),
    RightLabel(u"阅读线颜色：", 4, 61, 53, 8),
};

// Differs from the QVGA set only in a few rows and in the check box's place and width; the
// background list, for example, is at y 24 instead of 25.
constexpr std::array kKeypadDisplaySettingsSmall = {
    Spin(id::kLineSpacing, 62, 13, 32, 9),
    Spin(id::kBackgroundColour, 62, 24, 32, 9),
    Spin(id::kForeignColour, 62, 37, 32, 9),
    Spin(id::kChineseColour, 62, 50, 32, 9),
    Spin(id::kReadingLineColour, 62, 61, 32, 9),
    Control(Kind::CheckBox, id::kLargeFont, u"使用大字体", 33, 78, 53, 10),
    RightLabel(u"行间距：", 5, 13, 52, 8),
    RightLabel(u"背景颜色：", 7, 25, 50, 8),
    RightLabel(u"外文颜色：", 5, 36, 52, 8),
    RightLabel(u"中文颜色：", 7, 50, 50, 8),
    RightLabel(u"阅读线颜色：", 4, 63, 53, 8),
};

// Every control sits exactly 7 units higher than in the 176x220 set, and the check box is wider
// (63 against 53).
constexpr std::array kKeypadDisplaySettingsLandscape = {
    Spin(id::kLineSpacing, 62, 6, 32, 9),
    Spin(id::kBackgroundColour, 62, 17, 32, 9),
    Spin(id::kForeignColour, 62, 30, 32, 9),
    Spin(id::kChineseColour, 62, 43, 32, 9),
    Spin(id::kReadingLineColour, 62, 54, 32, 9),
    Control(Kind::CheckBox, id::kLargeFont, u"使用大字体", 33, 71, 63, 10),
    RightLabel(u"行间距：", 5, 6, 52, 8),
    RightLabel(u"背景颜色：", 7, 18, 50, 8),
    RightLabel(u"外文颜色：", 5, 29, 52, 8),
    RightLabel(u"中文颜色：", 7, 43, 50, 8),
    RightLabel(u"阅读线颜色：", 4, 56, 53, 8),
};

// The listening settings put the speed before the pause, down the dialog
// and in the key order.
constexpr std::array kKeypadListeningSettingsQvga = {
    Control(Kind::CheckBox, id::kLargeFont, u"使用大字体", 31, 68, 78, 10),
    Spin(id::kRepeatCount, 68, 9, 48, 9),
    Spin(id::kSpeed, 68, 21, 48, 9),
    Spin(id::kPause, 68, 33, 48, 9),
    Spin(id::kClozeRatio, 68, 45, 48, 9),
    RightLabel(u"重复次数:", 4, 9, 60, 8),
    RightLabel(u"播放速度:", 4, 20, 60, 8),
    RightLabel(u"句间延迟(秒):", 4, 33, 60, 8),
    RightLabel(u"藏词比例:", 4, 45, 60, 8),
};

// The 176x220 and the landscape templates differ in the check box's width.
template <std::int16_t kLargeFontWidth>
constexpr std::array kKeypadListeningSettingsNarrow = {
    Control(Kind::CheckBox, id::kLargeFont, u"使用大字体", 35, 7, kLargeFontWidth, 10),
    Spin(id::kRepeatCount, 54, 20, 48, 9),
    Spin(id::kSpeed, 54, 32, 48, 9),
    Spin(id::kPause, 54, 44, 48, 9),
    Spin(id::kClozeRatio, 54, 56, 48, 9),
    Control(Kind::Static, 0, u"重复次数:", 17, 20, 36, 8),
    Control(Kind::Static, 0, u"播放速度:", 17, 31, 36, 8),
    Control(Kind::Static, 0, u"句间延迟(秒):", 4, 44, 49, 8),
    Control(Kind::Static, 0, u"藏词比例:", 17, 56, 36, 8),
};

// Against the touch template, the keypad text input moves the edit down to y 56 and widens it to
// 110.
constexpr std::array kKeypadTextInputControls = {
    Control(Kind::Static, id::kPrompt, {}, 7, 7, 173, 36),
    Control(Kind::Edit, id::kInput, {}, 7, 56, 110, 14),
};

using Controls = std::span<const DialogControlDescription>;

// Keypad display settings share the id, title and both size values of the touch template and
// differ only in their controls.
constexpr DialogDescription KeypadDisplaySettings(Controls controls) {
    return {dialog_template::kDisplaySettings, u"Legibo设置", 122, 116, nullptr, controls};
}

// Keypad listening settings have a different title, and their size values (136, 124) differ from
// the touch template's (123, 106).
constexpr DialogDescription KeypadListeningSettings(Controls controls) {
    return {dialog_template::kListeningSettings, u"设置", 136, 124, nullptr, controls};
}

// One plan, copied into each of the three keypad profiles' entries below.
constexpr DialogDescription kKeypadTextInput{dialog_template::kTextInput, u"输入:", 122, 116,
                                             nullptr, kKeypadTextInputControls};

// Pairs a plan with the one keypad profile it serves; a lookup must match both.
struct KeypadTemplate {
    ProfileId profile;
    DialogDescription plan;
};

using enum ProfileId;

// Nine entries: each of the three ids for each of three keypad profiles. For example, id 159 with
// profile Small matches the fifth entry, the narrow listening set with a 56-wide check box.
constexpr std::array kKeypadTemplates = {
    KeypadTemplate{QvgaSmartphone, KeypadDisplaySettings(kKeypadDisplaySettingsQvga)},
    KeypadTemplate{Small, KeypadDisplaySettings(kKeypadDisplaySettingsSmall)},
    KeypadTemplate{Landscape, KeypadDisplaySettings(kKeypadDisplaySettingsLandscape)},
    KeypadTemplate{QvgaSmartphone, KeypadListeningSettings(kKeypadListeningSettingsQvga)},
    KeypadTemplate{Small, KeypadListeningSettings(kKeypadListeningSettingsNarrow<56>)},
    KeypadTemplate{Landscape, KeypadListeningSettings(kKeypadListeningSettingsNarrow<66>)},
    KeypadTemplate{QvgaSmartphone, kKeypadTextInput},
    KeypadTemplate{Small, kKeypadTextInput},
    KeypadTemplate{Landscape, kKeypadTextInput},
};

constexpr std::array kTemplates = {
    DialogDescription{dialog_template::kDisplaySettings, u"Legibo设置", 122, 116, nullptr,
               kDisplaySettingsControls},
    DialogDescription{dialog_template::kListeningSettings, u"Audilo设置", 123, 106, nullptr,
               kListeningSettingsControls},
    DialogDescription{dialog_template::kTextInput, u"输入:", 122, 116, nullptr, kTextInputControls},
};

}  // namespace

const DialogDescription* FindDialogTemplate(std::uint16_t templateId,
                                           const ScreenProfile& profile) {
    // The keypad edition never falls back to the touch table. A keypad profile id missing from
    // kKeypadTemplates gets null, and RunDialog then returns kDialogFailed.
    if (profile.edition == Edition::Smartphone) {
        for (const KeypadTemplate& entry : kKeypadTemplates)
            if (entry.plan.id == templateId && entry.profile == profile.id) return &entry.plan;
        return nullptr;
    }
    // The first plan with the id wins; the profile is not consulted here.
    for (const DialogDescription& plan : kTemplates)
        if (plan.id == templateId) return &plan;
    return nullptr;
}

}  // namespace vane
