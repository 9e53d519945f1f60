#include "platform/qt/message_box.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>

#include "platform/qt/virtual_key.h"
#include "platform/ui_event.h"

namespace vane::qt {

// A message box's text, shown in place of the toolkit's label, which wraps
// only when the box would pass a width of its own (a limit taken from the
// screen, not the window), and then never inside a word. This one wraps at
// the words and, where a word is longer than the line, inside the word, so
// that nothing of the text is cut. The toolkit's label stays, hidden, with
// the same text: the box's text() reads it.
class BoxText : public QWidget {
public:
    BoxText(const QString& text, const QFont& font, QWidget* parent)
        : QWidget(parent), document_(new QTextDocument(this)) {
        setFont(font);
        document_->setDocumentMargin(0);
        document_->setUndoRedoEnabled(false);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document_->setDefaultTextOption(option);
        document_->setDefaultFont(font);
        // Texts can come from courseware and servers: never read them as markup.
        document_->setPlainText(text);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // The width that keeps every line whole.
    int WholeLinesWidth() const { return Measured(-1).width(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return Measured(width).height(); }
    QSize sizeHint() const override { return {width(), heightForWidth(width())}; }

protected:
    // The document stays laid out at the shown width.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        document_->setTextWidth(width());
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = palette();
        context.palette.setColor(QPalette::Text, palette().color(QPalette::WindowText));
        document_->documentLayout()->draw(&painter, context);
    }

private:
    // The text's size laid out at width (-1: unwrapped), the shown layout kept.
    QSize Measured(qreal width) const {
        const qreal shown = document_->textWidth();
        document_->setTextWidth(width);
        const QSize size(static_cast<int>(std::ceil(document_->idealWidth())),
                         static_cast<int>(std::ceil(document_->size().height())));
        document_->setTextWidth(shown);
        return size;
    }

    QTextDocument* document_;
};

// The view of a box's text: as tall as the text, or, where the box may not
// be that tall, a given height in which the text scrolls, with its bar
// beside it. It never takes the focus, which stays on the box's buttons.
class BoxTextView : public QScrollArea {
public:
    BoxTextView(BoxText* text, QWidget* parent) : QScrollArea(parent), text_(text) {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
        // A step of the keys or the wheel is a line of the text.
        verticalScrollBar()->setSingleStep(text->fontMetrics().lineSpacing());
        setWidgetResizable(true);
        setWidget(text);
        Unlimit();
    }

    // The whole text shows, with no bar.
    void Unlimit() {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        limit_ = std::numeric_limits<int>::max();
        updateGeometry();
    }
    // The text scrolls, in a view of at most height (never less than a line).
    void Limit(int height) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        limit_ = std::max(height, text_->fontMetrics().lineSpacing());
        updateGeometry();
    }
    bool Scrolls() const { return verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn; }
    // What the bar takes of the view's width while the text scrolls.
    int BarWidth() const { return Scrolls() ? verticalScrollBar()->sizeHint().width() : 0; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        return std::min(limit_, text_->heightForWidth(std::max(1, width - BarWidth())));
    }
    QSize sizeHint() const override { return {width(), heightForWidth(width())}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

    const BoxText& Text() const { return *text_; }

private:
    BoxText* text_;
    int limit_ = 0;
};

void NameButtonsInChinese(QMessageBox& box) {
    static constexpr std::pair<QMessageBox::StandardButton, const char16_t*> kNames[] = {
        {QMessageBox::Yes, u"是"}, {QMessageBox::No, u"否"}, {QMessageBox::Ok, u"确定"}};
    for (const auto& [button, name] : kNames) {
        if (QAbstractButton* shown = box.button(button)) shown->setText(QString::fromUtf16(name));
    }
}

PlacedBox::PlacedBox(QWidget* owner, std::function<QSize()> room, std::function<void(QWidget&)> place)
    : QMessageBox(owner), room_(std::move(room)), place_(std::move(place)) {}

void PlacedBox::setVisible(bool visible) {
    if (!visible) answeredInFront_ = QApplication::activeWindow() != nullptr;
    QMessageBox::setVisible(visible);
}

void PlacedBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    FitText();
    place_(*this);
}

bool PlacedBox::event(QEvent* event) {
    const bool handled = QMessageBox::event(event);
    if (event->type() == QEvent::LayoutRequest && isVisible()) FitText();
    return handled;
}

bool PlacedBox::eventFilter(QObject* watched, QEvent* event) {
    static constexpr int kScrollKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
    if (event->type() == QEvent::KeyPress && text_ != nullptr && text_->Scrolls() &&
        std::ranges::find(kScrollKeys, static_cast<QKeyEvent*>(event)->key()) != std::end(kScrollKeys)) {
        QCoreApplication::sendEvent(text_, event);
        return true;
    }
    return QMessageBox::eventFilter(watched, event);
}

void PlacedBox::keyPressEvent(QKeyEvent* event) {
    const std::optional<std::uint32_t> key = VirtualKey(event->key());
    if (!softKeys_ || !key || (*key != vk::F1 && *key != vk::F2)) {
        QMessageBox::keyPressEvent(event);
        return;
    }
    QAbstractButton* answer = button(*key == vk::F1 ? QMessageBox::Yes : QMessageBox::No);
    if (answer == nullptr) answer = button(QMessageBox::Ok);
    if (answer != nullptr) answer->click();
    event->accept();
}

void PlacedBox::FitText() {
    auto* grid = qobject_cast<QGridLayout*>(layout());
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* answers = findChild<QDialogButtonBox*>();
    if (grid == nullptr || label == nullptr || answers == nullptr) return;
    if (text_ == nullptr) text_ = new BoxTextView(new BoxText(text(), label->font(), nullptr), this);
    if (grid->indexOf(text_) < 0) {
        int row = 0, column = 0, rows = 0, columns = 0, answersRow = 0;
        grid->getItemPosition(grid->indexOf(answers), &answersRow, &column, &rows, &columns);
        grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
        grid->addWidget(text_, row, column, std::max(rows, answersRow - row), columns);
    }
    label->hide();
    text_->show();
    installEventFilter(this);
    for (QAbstractButton* answer : buttons()) answer->installEventFilter(this);
    const QSize room = room_();
    // A box sized again keeps the place its text was scrolled to.
    const int scrolled = text_->verticalScrollBar()->value();
    text_->Unlimit();
    int width = FitWidth(*grid, *answers, room.width());
    int height = grid->totalHeightForWidth(width);
    if (height > room.height()) {
        // The bar comes beside the text first, which may wrap it further;
        // then the view gives up what the box has too much.
        text_->Limit(std::numeric_limits<int>::max());
        width = FitWidth(*grid, *answers, room.width());
        const int over = grid->totalHeightForWidth(width) - room.height();
        text_->Limit(text_->heightForWidth(text_->maximumWidth()) - over);
        height = grid->totalHeightForWidth(width);
    }
    setFixedSize(width, height);
    grid->activate();
    text_->verticalScrollBar()->setValue(scrolled);
    // The sizes tried on the way asked for layouts that are done now.
    QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
}

int PlacedBox::FitWidth(QGridLayout& grid, QDialogButtonBox& answers, int allowed) {
    const auto boxWidth = [&](int textWidth) {
        text_->setFixedWidth(textWidth + text_->BarWidth());
        grid.invalidate();
        return grid.totalMinimumSize().width();
    };
    const int beside = boxWidth(allowed) - allowed;
    const int textWidth = std::max(1, std::min(text_->Text().WholeLinesWidth(), allowed - beside));
    int width = boxWidth(textWidth);
    // The buttons' usual width may pass the window of the narrowest
    // screen: they share what it leaves them instead.
    if (width > allowed && !buttons().isEmpty()) {
        const auto count = static_cast<int>(buttons().size());
        const int cut = (width - allowed + count - 1) / count;
        for (QAbstractButton* answer : buttons())
            answer->setMinimumWidth(std::max(1, answer->sizeHint().width() - cut));
        answers.updateGeometry();
        width = boxWidth(textWidth);
    }
    return width;
}

}  // namespace vane::qt
