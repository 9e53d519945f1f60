/*
 * Draws and drives a one-line choice control. entries_ holds the texts and selection_ holds an
 * index into them or -1. Step moves the selection to the index SpinListStep returns, and redraws
 * and calls stepped_ only when that index differs. Keys and clicks on either arrow zone both go
 * through Step, and paintEvent greys an arrow when the selection sits at that end.
 */
#include "platform/qt/spin_list.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "platform/dialog_window.h"

namespace vane::qt {
namespace {

const QColor kInk(Qt::black);
const QColor kGreyed(0xB0, 0xB0, 0xB0);
const QColor kFocusGround(0xD8, 0xE4, 0xFF);

}  // namespace

SpinList::SpinList(QWidget* parent, std::function<void()> stepped)
    : QWidget(parent), stepped_(std::move(stepped)) {
    // Strong focus lets both Tab and a click give the control the keys.
    setFocusPolicy(Qt::StrongFocus);
}

void SpinList::AddEntry(const QString& text) {
    entries_.append(text);
    update();
}

void SpinList::SetSelection(int index) {
    // Anything outside 0..Count()-1 clears the selection.
    selection_ = index >= 0 && index < Count() ? index : -1;
    update();
}

QString SpinList::Text() const { return selection_ < 0 ? QString() : entries_[selection_]; }

// Half the font height, at least 4: a 14-pixel font gives 7-pixel arrows.
int SpinList::ArrowWidth() const { return std::max(4, fontMetrics().height() / 2); }

QSize SpinList::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    for (const QString& entry : entries_)
        widest = std::max(widest, metrics.horizontalAdvance(entry));
    // Room for the widest entry, both arrows and 8 pixels of margin across, and 2 pixels above and
    // below the text.
    return {widest + 2 * ArrowWidth() + 8, metrics.height() + 4};
}

void SpinList::Step(int direction) {
    const int next = SpinListStep(selection_, Count(), direction);
    if (next == selection_) return;
    selection_ = next;
    update();
    if (stepped_) stepped_();
}

void SpinList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Left) {
        Step(-1);
    } else if (event->key() == Qt::Key_Right) {
        Step(1);
    } else {
        // Ignored keys pass on to the parent, so the dialog still sees them.
        event->ignore();
        return;
    }
    event->accept();
}

void SpinList::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const int x = event->position().toPoint().x();
    // A click within the arrow width plus its 2-pixel inset of either edge steps; a click
    // elsewhere only takes the focus.
    if (x < ArrowWidth() + 2) Step(-1);
    if (x >= width() - ArrowWidth() - 2) Step(1);
    event->accept();
}

void SpinList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Shrunk by one so that drawRect's outline, which reaches one pixel past the rectangle's right
    // and bottom, stays inside the widget.
    const QRect box = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(box, hasFocus() ? kFocusGround : QColor(Qt::white));
    painter.setPen(kInk);
    painter.drawRect(box);

    // The arrows point out of the box, each greyed where a step stops.
    const int arrow = ArrowWidth();
    const int middle = height() / 2;
    // Half the arrow's height, kept clear of the box. With arrow 7 and height 20, min(7, 16) / 2 =
    // 3; it never goes below 2.
    const int half = std::max(2, std::min(arrow, height() - 4) / 2);
    // With no selection (-1), both arrows are drawn active while there are entries.
    const bool canLeft = Count() > 0 && selection_ != 0;
    const bool canRight = Count() > 0 && selection_ != Count() - 1;
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath left;
    left.moveTo(2, middle);
    left.lineTo(2 + arrow - 1, middle - half);
    left.lineTo(2 + arrow - 1, middle + half);
    left.closeSubpath();
    painter.fillPath(left, canLeft ? kInk : kGreyed);
    QPainterPath right;
    right.moveTo(width() - 3, middle);
    right.lineTo(width() - 2 - arrow, middle - half);
    right.lineTo(width() - 2 - arrow, middle + half);
    right.closeSubpath();
    painter.fillPath(right, canRight ? kInk : kGreyed);

    painter.setPen(kInk);
    // The text is centred in the space between the arrows.
    painter.drawText(rect().adjusted(arrow + 3, 0, -arrow - 3, 0), Qt::AlignCenter, Text());
}

}  // namespace vane::qt
