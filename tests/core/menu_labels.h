// Menu items found and chosen by what the learner reads: their labels in the
// menu the headless host drops down.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "platform/headless/headless_host.h"

namespace vane::testing {

// The item whose label is the last of labels, inside the submenus named by
// the ones before it; null when there is none.
inline const headless::HeadlessMenu::Item* Labelled(const headless::HeadlessMenu& menu,
                                                    std::span<const std::u16string> labels) {
    for (const headless::HeadlessMenu::Item& item : menu.items) {
        if (labels.empty() || item.label != labels.front()) continue;
        if (labels.size() == 1) return item.submenu ? nullptr : &item;
        return item.submenu ? Labelled(*item.submenu, labels.subspan(1)) : nullptr;
    }
    return nullptr;
}

// Drops the menu down and chooses the item, which is there and enabled;
// the command it posts is handled.
inline void Choose(headless::HeadlessHost& host, std::span<const std::u16string> labels) {
    ASSERT_TRUE(host.PressSoftKey(true));
    const headless::HeadlessMenu::Item* item = Labelled(host.TopBar()->menu, labels);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->enabled);
    ASSERT_TRUE(host.ChooseMenuItem(item->id));
    host.PumpPosted();
}

}  // namespace vane::testing
