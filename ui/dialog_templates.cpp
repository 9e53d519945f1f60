#include "ui/dialog_templates.h"

#include <array>

namespace vane {
namespace {

namespace id = dialog_control;
using Kind = DialogControlKind;

constexpr DialogControlDescription Control(Kind kind, std::uint16_t controlId, std::u16string_view text,
                                    std::int16_t x, std::int16_t y, std::int16_t w,
                                    std::int16_t h) {
    return {kind, controlId, text, {x, y, w, h}};
}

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

constexpr std::array kTextInputControls = {
    Control(Kind::Static, id::kPrompt, {}, 7, 7, 173, 36),
    Control(Kind::Edit, id::kInput, {}, 7, 47, 107, 14),
};

constexpr std::array kTemplates = {
    DialogDescription{dialog_template::kDisplaySettings, u"Legibo设置", 122, 116, nullptr,
               kDisplaySettingsControls},
    DialogDescription{dialog_template::kListeningSettings, u"Audilo设置", 123, 106, nullptr,
               kListeningSettingsControls},
    DialogDescription{dialog_template::kTextInput, u"输入:", 122, 116, nullptr, kTextInputControls},
};

}  // namespace

const DialogDescription* FindDialogTemplate(std::uint16_t templateId) {
    for (const DialogDescription& plan : kTemplates)
        if (plan.id == templateId) return &plan;
    return nullptr;
}

}  // namespace vane
