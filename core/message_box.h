// The program's message boxes, titled with the product title.
#pragma once

#include <string_view>

namespace vane {

struct AppContext;

enum MessageKind : int { kMessageInfo = 0, kMessageWarning = 1, kMessageQuestion = 2 };

// Shows a box owned by the main window; 1 when the user chose Yes, else 0.
// kind: information, warning, question (Yes and No), any other value a plain
// box. Only one box is shown at a time: a question raised while another box
// is open answers No at once, any other box is queued, returns 0 and is shown
// right after the open one closes. modalBoxOpen counts every box while shown.
int ShowMessage(AppContext& ctx, std::u16string_view text, int kind);
// A warning box without owner, for failures before the main window exists.
void ShowStartupError(AppContext& ctx, std::u16string_view text);

}  // namespace vane
