// The soft-key bar under the screen: a left and a right button, the right one
// opening the bar's menu above the strip; and the core's view of a Qt menu.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QWidget>

#include "platform/host.h"
#include "platform/menu.h"
#include "platform/qt/widget_look.h"

class QMenu;
class QPushButton;

namespace vane::qt {

// A QMenu as the core reads and marks it; submenus are wrapped as well.
class QtMenu : public Menu {
public:
    explicit QtMenu(QMenu& menu);

    bool GetItem(int position, MenuItemInfo& info) override;
    void EnableItem(int position, bool enabled) override;
    void CheckItem(int position, bool checked) override;

private:
    QMenu& menu_;
    std::vector<std::unique_ptr<QtMenu>> submenus_;  // by position, null for plain items
};

class SoftKeyBarWidget : public QWidget {
public:
    // command: a button or item was chosen; aboutToShow: the menu is about to open.
    using CommandSink = std::function<void(std::uint32_t command)>;
    using MenuSink = std::function<void(Menu& menu)>;

    // The two buttons share the strip, each half of it, at the metrics' sizes.
    SoftKeyBarWidget(const SoftKeyBarDescription& definition, const WidgetMetrics& metrics,
                     QWidget* parent, CommandSink command, MenuSink aboutToShow);
    ~SoftKeyBarWidget() override;

    void EnableButton(std::uint32_t command, bool enabled);
    // The button that carries command: a new label, and newCommand when pressed.
    void SetButton(std::uint32_t command, std::u16string_view label, std::uint32_t newCommand);
    bool overridesBackKey = false;

    QPushButton& LeftButton() { return *left_; }
    QPushButton& RightButton() { return *right_; }
    // The menu, null when the right button is a plain command.
    QMenu* DropDownMenu() { return menu_; }
    // A menu opened from the keypad starts on its first enabled item, so that
    // the OK key chooses what the learner sees highlighted.
    void HighlightFirstMenuItem();

protected:
    // A click on the strip between the buttons is no tap on the screen.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PopUpMenu();

    QPushButton* left_;
    QPushButton* right_;
    QMenu* menu_ = nullptr;
    std::uint32_t leftCommand_;
    std::uint32_t rightCommand_;
};

}  // namespace vane::qt
