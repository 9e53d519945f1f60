// Input that every text view with word marking shares: keys that move the
// word selection or the view, Enter or a second tap on the marked word that
// looks it up in the pop-up dictionary, the tap that marks the word under
// the stylus, and the hit test of the scroll marks right of a view.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/text_layout.h"
#include "ui/text_layout_words.h"

namespace vane {

struct AppContext;

// What the screen that owns the text views gives their input: the look-up of
// a chosen word, and the font (1 or 2; 0 none) of a view line that it draws
// centred in its own font. Either may be null: no look-up, no centred lines.
struct TextViewHooks {
    void (*lookUpWord)(AppContext& ctx, std::u16string_view word) = nullptr;
    int (*centredLineFont)(AppContext& ctx, std::int64_t line) = nullptr;
};

// A screen key for a view: Enter looks the marked word up (2), or does
// nothing without one (0); other keys move the word selection, or the view
// when spans is null. 2 when something moved, else 0.
int HandleTextLayoutKey(AppContext& ctx, TextLayout& layout, WordSpans* spans, int key);
// A tap on a view while word marking is on: a second tap on the marked word
// looks it up, any other tap marks the word under it. 2 when handled, else 0.
int HandleTextLayoutTap(AppContext& ctx, TextLayout& layout, int x, int y, int fontIndex,
                        WordSpans& spans);

namespace scroll_mark {
constexpr int kNone = 0;
constexpr int kUp = 1;
constexpr int kDown = 2;
}  // namespace scroll_mark

// Which scroll mark of a view's 12-pixel strip at its right the point hits;
// a mark counts only while it is shown.
int HitScrollMarks(const TextLayout& layout, int x, int y);

}  // namespace vane
