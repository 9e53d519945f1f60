/*
 * Creates, shows and hides the dictionary's word-entry box through the host, and filters the keys
 * the box has handled. Showing puts the box's own soft-key bar in place of the screen's bar and
 * scroll bar. The box and its bar are each made only when their flags in ctx.shell are unset; the
 * bar is otherwise only shown again. Hiding destroys both and clears the flags, so the next show
 * builds them anew. The box's key callback leads to WordEntryEditProc, which posts a forwarded key
 * to the main window when WordEntryForwardsKey allows it.
 */
#include "core/word_entry_box.h"

#include "core/app_context.h"
#include "core/menu_bar.h"

namespace vane {

// The third and fourth values are origin plus width and height: on VGA the box is 368 by 28 pixels
// at (58, 54).
gfx::Rect WordEntryBoxRect(ProfileId profile) {
    switch (profile) {
    case ProfileId::Vga: return {58, 54, 58 + 368, 54 + 28};
    case ProfileId::QvgaPocketPc:
    case ProfileId::QvgaSmartphone: return {29, 32, 29 + 184, 32 + 20};
    case ProfileId::Landscape: return {38, 2, 38 + 245, 2 + 18};
    case ProfileId::Small: return {29, 25, 29 + 113, 25 + 20};
    }
    // Reached only for a value outside the listed profiles; the result is an empty rectangle.
    return {};
}

int ShowWordEntryBox(AppContext& ctx, std::optional<std::u16string_view> text) {
    Host& host = *ctx.host;
    if (!ctx.shell.wordEntryBox) {
        const bool made = host.CreateWordEntryBox(
            WordEntryBoxRect(ctx.profile->id), ctx.normalFont.pixelHeight,
            [&ctx](std::uint32_t key, int lengthBefore, int caretBefore) {
                WordEntryEditProc(ctx, key, lengthBefore, caretBefore);
            });
        // On failure nothing else has changed, so the screen keeps its own bar and scroll bar.
        if (!made) return 0;
        ctx.shell.wordEntryBox = true;
    }
    ShowScrollBar(ctx, false);
    if (ctx.shell.screenMenuBar != 0) host.ShowSoftKeyBar(ctx.shell.screenMenuBar, false);
    // One bar serves the box however often it is shown again.
    if (ctx.shell.dictionaryMenuBar == 0) {
        ctx.shell.dictionaryMenuBar = CreateMenuBar(ctx, menu_bar::kWordEntry);
        if (ctx.shell.dictionaryMenuBar != 0) host.OverrideBackKey(ctx.shell.dictionaryMenuBar);
    } else {
        host.ShowSoftKeyBar(ctx.shell.dictionaryMenuBar, true);
    }
    host.FocusWordEntryBox();
    if (text) host.SetWordEntryText(*text);
    UpdateMenuBarButtons(ctx, 1);
    return 1;
}

void HideWordEntryBox(AppContext& ctx) {
    Host& host = *ctx.host;
    // The flags are cleared even when nothing was there, so a repeated call only restores the
    // screen's bar, focus and scroll bar again.
    if (ctx.shell.wordEntryBox) host.DestroyWordEntryBox();
    ctx.shell.wordEntryBox = false;
    if (ctx.shell.dictionaryMenuBar != 0) host.DestroySoftKeyBar(ctx.shell.dictionaryMenuBar);
    ctx.shell.dictionaryMenuBar = 0;
    if (ctx.shell.screenMenuBar != 0) host.ShowSoftKeyBar(ctx.shell.screenMenuBar, true);
    host.FocusMainWindow();
    ShowScrollBar(ctx, true);
}

bool WordEntryForwardsKey(Edition edition, std::uint32_t virtualKey, int lengthBefore,
                          int caretBefore) {
    // With lengthBefore 5, Left is forwarded only at caret 0, and Right at caret 4 or 5, since 4 +
    // 1 >= 5.
    if (virtualKey == vk::Left) return lengthBefore == 0 || caretBefore == 0;
    if (virtualKey == vk::Right) return lengthBefore == 0 || caretBefore + 1 >= lengthBefore;
    if (edition == Edition::PocketPc) return true;
    return virtualKey == vk::Return || virtualKey == vk::Up || virtualKey == vk::Down ||
           virtualKey == vk::F8;
}

void WordEntryEditProc(AppContext& ctx, std::uint32_t virtualKey, int lengthBefore,
                       int caretBefore) {
    if (!WordEntryForwardsKey(ctx.profile->edition, virtualKey, lengthBefore, caretBefore)) return;
    UiEvent forwarded;
    forwarded.kind = UiEventKind::ForwardedKey;
    forwarded.a = virtualKey;
    ctx.host->PostEvent(std::move(forwarded));
}

}  // namespace vane
