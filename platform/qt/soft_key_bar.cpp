/*
 * Builds the soft-key strip under the screen and wraps its QMenu for the core. The constructor
 * makes two focusless buttons. A left click sends whatever command leftCommand_ holds at that
 * moment. The right button either sends rightCommand_ or, when the description names the menu
 * command and supplies entries, pops up a QMenu that AddEntries fills. Each time that menu is
 * about to show, a fresh QtMenu view of it goes to the aboutToShow sink, so the core can enable
 * and check items by position. SetButton and EnableButton find a button by the command it carries
 * now.
 */
#include "platform/qt/soft_key_bar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>

#include "platform/qt/qt_text.h"

namespace vane::qt {
namespace {

// Mirrors the entry tree into menu, recursing into submenus. An entry with a submenu becomes one
// whatever its label; otherwise an empty label means a separator, and every other entry becomes an
// action that stores its id and sends it to command when triggered.
void AddEntries(QMenu& menu, std::span<const MenuEntry> entries,
                const SoftKeyBarWidget::CommandSink& command) {
    for (const MenuEntry& entry : entries) {
        if (!entry.submenu.empty()) {
            AddEntries(*menu.addMenu(ToQString(entry.label)), entry.submenu, command);
        } else if (entry.label.empty()) {
            menu.addSeparator();
        } else {
            QAction* action = menu.addAction(ToQString(entry.label));
            action->setData(static_cast<uint>(entry.id));
            // The id is captured by value, so the connection needs nothing from entries after
            // AddEntries returns.
            const std::uint32_t id = entry.id;
            QObject::connect(action, &QAction::triggered, [command, id] { command(id); });
        }
    }
}

QPushButton* MakeButton(const SoftKeyButton& button, QWidget* parent) {
    auto* made = new QPushButton(ToQString(button.label), parent);
    // The keys stay with the screen; the buttons are for the mouse.
    made->setFocusPolicy(Qt::NoFocus);
    return made;
}

}  // namespace

// Wraps each action that has a submenu at construction, so submenus_ lines up with the action
// positions as they were then; actions added later get no wrapper.
QtMenu::QtMenu(QMenu& menu) : menu_(menu) {
    for (QAction* action : menu_.actions())
        submenus_.push_back(action->menu() ? std::make_unique<QtMenu>(*action->menu()) : nullptr);
}

bool QtMenu::GetItem(int position, MenuItemInfo& info) {
    const QList<QAction*> actions = menu_.actions();
    if (position < 0 || position >= actions.size()) return false;
    QAction* action = actions[position];
    // Separators and submenu heads report id 0; other actions give back the id AddEntries stored
    // in their data.
    info.id = action->isSeparator() || action->menu() ? 0 : action->data().toUInt();
    // The bounds check covers actions beyond those seen at construction, which report no submenu.
    info.submenu = static_cast<std::size_t>(position) < submenus_.size()
                       ? submenus_[static_cast<std::size_t>(position)].get()
                       : nullptr;
    return true;
}

void QtMenu::EnableItem(int position, bool enabled) {
    const QList<QAction*> actions = menu_.actions();
    if (position >= 0 && position < actions.size()) actions[position]->setEnabled(enabled);
}

void QtMenu::CheckItem(int position, bool checked) {
    const QList<QAction*> actions = menu_.actions();
    if (position < 0 || position >= actions.size()) return;
    // Unchecking also makes the action non-checkable, so a cleared item shows as a plain row.
    actions[position]->setCheckable(checked);
    actions[position]->setChecked(checked);
}

SoftKeyBarWidget::SoftKeyBarWidget(const SoftKeyBarDescription& definition,
                                   const WidgetMetrics& metrics, QWidget* parent,
                                   CommandSink command, MenuSink aboutToShow)
    : QWidget(parent),
      left_(MakeButton(definition.left, this)),
      right_(MakeButton(definition.right, this)),
      leftCommand_(definition.left.command), rightCommand_(definition.right.command) {
    // A light strip of its own, not the black of the window around the screen.
    setAutoFillBackground(true);
    QPalette strip = palette();
    strip.setColor(QPalette::Window, QColor(0xE4, 0xE4, 0xE4));
    setPalette(strip);
    // As on the handheld, the two keys fill the strip between them, so that
    // they grow with the window's scale instead of floating in an empty band.
    auto* layout = new QHBoxLayout(this);
    const int margin = metrics.barMargin;
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(margin);
    for (QPushButton* button : {left_, right_}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button, 1);
    }
    // Read when pressed: the left button's command may change.
    QObject::connect(left_, &QPushButton::clicked, [this, command] { command(leftCommand_); });
    // The menu exists only when the right key carries the menu command and there are entries.
    // Otherwise menu_ stays null, and the right button sends rightCommand_, read at click time
    // like the left.
    if (definition.right.command == kSoftKeyMenuCommand && !definition.menu.empty()) {
        menu_ = new QMenu(this);
        AddEntries(*menu_, definition.menu, command);
        // The QtMenu view is rebuilt on every showing and lives only for this call, so the sink
        // sees the current actions and must not keep the reference.
        QObject::connect(menu_, &QMenu::aboutToShow, [this, aboutToShow] {
            QtMenu view(*menu_);
            aboutToShow(view);
        });
        QObject::connect(right_, &QPushButton::clicked, [this] { PopUpMenu(); });
    } else {
        QObject::connect(right_, &QPushButton::clicked, [this, command] { command(rightCommand_); });
    }
}

SoftKeyBarWidget::~SoftKeyBarWidget() = default;

void SoftKeyBarWidget::mousePressEvent(QMouseEvent* event) { event->accept(); }

void SoftKeyBarWidget::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void SoftKeyBarWidget::PopUpMenu() {
    // Above the strip, its right edge on the key's, as the handheld's soft-key
    // menus opened; the toolkit keeps it on the screen.
    const QSize size = menu_->sizeHint();
    // The point is in button coordinates: x is the button width minus the menu width, y is minus
    // the menu height, so the menu's bottom meets the button's top. A 120-pixel button with a
    // 200×150 menu gives (−80, −150).
    menu_->popup(right_->mapToGlobal(QPoint(right_->width() - size.width(), -size.height())));
}

void SoftKeyBarWidget::HighlightFirstMenuItem() {
    // Does nothing unless the menu exists and is open. Only top-level actions are searched, and
    // when none is usable no item is made active.
    if (menu_ == nullptr || !menu_->isVisible()) return;
    for (QAction* action : menu_->actions()) {
        if (!action->isSeparator() && action->isVisible() && action->isEnabled()) {
            menu_->setActiveAction(action);
            return;
        }
    }
}

void SoftKeyBarWidget::EnableButton(std::uint32_t command, bool enabled) {
    // These are two separate tests, not else-if: when both buttons carry the command, both change.
    if (command == leftCommand_) left_->setEnabled(enabled);
    if (command == rightCommand_) right_->setEnabled(enabled);
}

void SoftKeyBarWidget::SetButton(std::uint32_t command, std::u16string_view label, std::uint32_t newCommand) {
    const QString text = ToQString(label);
    // The left button wins when both carry command. The right one is relabelled only while it has
    // no menu, so the menu key keeps its label and command.
    if (command == leftCommand_) {
        left_->setText(text);
        leftCommand_ = newCommand;
    } else if (command == rightCommand_ && menu_ == nullptr) {
        right_->setText(text);
        rightCommand_ = newCommand;
    }
}

}  // namespace vane::qt
