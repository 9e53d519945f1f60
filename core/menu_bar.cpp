#include "core/menu_bar.h"

#include "core/app_context.h"
#include "core/main_window.h"
#include "core/word_entry_box.h"

namespace vane {

std::uint16_t ScreenMenuBarId(int mode) {
    switch (mode) {
    case kListeningScreen: return menu_bar::kListening;
    case kReadingScreen: return menu_bar::kReading;
    case kDrillScreen: return menu_bar::kDrill;
    case kSentenceScreen: return menu_bar::kSentence;
    case kExamScreen: return menu_bar::kExam;
    case kDownloadCentre: return menu_bar::kDownloadCentre;
    default: return menu_bar::kHome;
    }
}

std::uint16_t ListMenuBarId(int kind) {
    if (kind == kDictionarySettingList) return menu_bar::kDictionarySettingList;
    if (kind < kChapterList) return menu_bar::kCoursewareList;
    if (kind == kBookmarkList) return menu_bar::kBookmarkList;
    if (kind == kSearchList) return menu_bar::kSearchList;
    return menu_bar::kOtherList;
}

SoftKeyBar CreateMenuBar(AppContext& ctx, std::uint16_t id) {
    const SoftKeyBarDescription* layout = FindProfileMenuBar(*ctx.profile, id);
    return layout ? ctx.host->CreateSoftKeyBar(*layout) : 0;
}

void ShowScrollBar(AppContext& ctx, bool show) {
    if (!ctx.shell.scrollBar) return;
    ctx.host->ShowScrollBar(show && ctx.scrollBarWanted != 0);
}

namespace {

// The keypad edition keeps its bars out of sight while a text screen fills
// the screen (a display mode other than 0); a soft key shows them briefly.
// The pop-up dictionary is shown in the normal window, with its bars.
bool BarsHiddenForDisplayMode(const AppContext& ctx) {
    return ctx.profile->edition == Edition::Smartphone && ctx.displayMode != 0 &&
           ctx.popupDictionaryStatus == static_cast<std::uint8_t>(PopupDictionaryStatus::None);
}

}  // namespace

int ShowScreenMenuBar(AppContext& ctx, int show) {
    if (ctx.screenMode == kDictionaryScreen) {
        if (show) return ShowWordEntryBox(ctx, std::nullopt);
        HideWordEntryBox(ctx);
        return 1;
    }
    ShowScrollBar(ctx, show != 0);
    if (!show) {
        // The bar stays until the next screen's bar replaces it.
        ctx.host->FocusMainWindow();
        return 1;
    }
    const SoftKeyBar bar = CreateMenuBar(ctx, ScreenMenuBarId(ctx.screenMode));
    if (bar == 0) return 0;
    // A list still open (its row switched the mode) keeps its bar on top
    // until it closes, which shows this one.
    if (BarsHiddenForDisplayMode(ctx) || ctx.shell.listMenuBar != 0)
        ctx.host->ShowSoftKeyBar(bar, false);
    if (ctx.shell.screenMenuBar != 0) ctx.host->DestroySoftKeyBar(ctx.shell.screenMenuBar);
    ctx.shell.screenMenuBar = bar;
    return 1;
}

int ShowListMenuBar(AppContext& ctx, int kind) {
    Host& host = *ctx.host;
    if (kind < 0) {
        if (ctx.shell.listMenuBar != 0) host.DestroySoftKeyBar(ctx.shell.listMenuBar);
        ctx.shell.listMenuBar = 0;
        const bool shown = !BarsHiddenForDisplayMode(ctx);
        if (ctx.shell.dictionaryMenuBar != 0)
            host.ShowSoftKeyBar(ctx.shell.dictionaryMenuBar, shown);
        else if (ctx.shell.screenMenuBar != 0)
            host.ShowSoftKeyBar(ctx.shell.screenMenuBar, shown);
        ShowScrollBar(ctx, true);
        return 1;
    }
    const SoftKeyBar bar = CreateMenuBar(ctx, ListMenuBarId(kind));
    if (bar == 0) return 0;
    if (ctx.shell.listMenuBar != 0) host.DestroySoftKeyBar(ctx.shell.listMenuBar);
    ctx.shell.listMenuBar = bar;
    host.OverrideBackKey(bar);
    if (ctx.shell.screenMenuBar != 0) host.ShowSoftKeyBar(ctx.shell.screenMenuBar, false);
    ShowScrollBar(ctx, false);
    return 1;
}

void ShowTopMenuBar(AppContext& ctx) {
    for (SoftKeyBar bar :
         {ctx.shell.listMenuBar, ctx.shell.dictionaryMenuBar, ctx.shell.screenMenuBar}) {
        if (bar == 0) continue;
        ctx.host->ShowSoftKeyBar(bar, true);
        return;
    }
}

void UpdateMenuBarButtons(AppContext& ctx, int dictionaryBar) {
    // Keypad soft keys have no greyed state: a command the screen does not
    // take is ignored when it comes.
    if (ctx.profile->edition == Edition::Smartphone) return;
    SoftKeyBar bar = ctx.shell.dictionaryMenuBar;
    if (dictionaryBar != 1)
        bar = ctx.shell.listMenuBar != 0 ? ctx.shell.listMenuBar : ctx.shell.screenMenuBar;
    if (bar == 0) return;
    MenuItemStates states;
    BuildMenuItems(ctx, states);
    for (std::size_t i = 0; i < states.count; ++i)
        ctx.host->EnableSoftKeyButton(bar, states.items[i].id,
                                      states.items[i].state != command_state::kDisabled);
}

}  // namespace vane
