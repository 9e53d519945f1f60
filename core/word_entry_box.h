// The dictionary's single-line word-entry box over the screen, with its own
// soft-key bar (137).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/gfx/surface.h"
#include "profiles/screen_profile.h"

namespace vane {

struct AppContext;

// Where the box sits on the screen of a profile.
gfx::Rect WordEntryBoxRect(ProfileId profile);

// Shows the box (made when missing) with bar 137 in place of the screen's
// bar and scroll bar, and gives it the focus; text, when given, replaces the
// box's text. 1 on success, 0 when the box could not be made.
int ShowWordEntryBox(AppContext& ctx, std::optional<std::u16string_view> text);
// Removes the box and its bar; the screen's bar and scroll bar come back.
void HideWordEntryBox(AppContext& ctx);

// Whether a key the box has handled goes on to the screen, judged by the
// caret before the key: Left only when the caret stood at the start, Right
// only when it stood on the last character or at the end, both always in an
// empty box. Other keys: always in the touch edition; in the keypad edition
// only Enter, Up, Down and the star key (which looks up in every screen), so
// that letters typed into the box stay there.
bool WordEntryForwardsKey(Edition edition, std::uint32_t virtualKey, int lengthBefore,
                          int caretBefore);
// The box's key filter: posts a forwarded key to the main window when the
// screen should see it as well.
void WordEntryEditProc(AppContext& ctx, std::uint32_t virtualKey, int lengthBefore,
                       int caretBefore);

}  // namespace vane
