/*
 * Translates Qt key codes into the core's virtual key codes, or nullopt for keys that have no
 * counterpart.
 */
#include "platform/qt/virtual_key.h"

#include <Qt>

#include "platform/ui_event.h"

namespace vane::qt {

std::optional<std::uint32_t> VirtualKey(int qtKey) {
    // Digits map by offset: Qt::Key_5 gives Digit0 + 5, which is 53.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return vk::Digit0 + static_cast<std::uint32_t>(qtKey - Qt::Key_0);
    // Letters arrive as their capital, whatever the shift state.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<std::uint32_t>('A' + (qtKey - Qt::Key_A));
    switch (qtKey) {
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    // Both Return and the keypad's Enter give Return.
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Escape: return vk::Back;
    case Qt::Key_F1: return vk::F1;
    case Qt::Key_F2: return vk::F2;
    case Qt::Key_F8:
    case Qt::Key_Asterisk: return vk::F8;  // the star key
    default: return std::nullopt;
    }
}

}  // namespace vane::qt
