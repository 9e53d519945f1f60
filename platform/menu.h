// A drop-down menu as the core reads and marks it.
#pragma once

#include <cstdint>

namespace vane {

class Menu;

struct MenuItemInfo {
    std::uint32_t id = 0;     // 0 for separators and submenu entries
    Menu* submenu = nullptr;  // the submenu of an entry that has one
};

class Menu {
public:
    virtual ~Menu() = default;
    // The item at position; false past the last item.
    virtual bool GetItem(int position, MenuItemInfo& info) = 0;
    virtual void EnableItem(int position, bool enabled) = 0;
    virtual void CheckItem(int position, bool checked) = 0;
};

}  // namespace vane
