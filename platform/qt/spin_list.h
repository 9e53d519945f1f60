// The keypad edition's choice control in dialogs: one entry of a list at a
// time between two arrows. Left and Right (or a click on an arrow) step
// through the entries and stop at both ends; an arrow that cannot step is
// greyed.
#pragma once

#include <functional>

#include <QStringList>
#include <QWidget>

namespace vane::qt {

class SpinList : public QWidget {
public:
    // stepped: called after a step that changed the selection.
    SpinList(QWidget* parent, std::function<void()> stepped);

    void AddEntry(const QString& text);
    // An index past the entries, or -1: no selection.
    void SetSelection(int index);
    int Selection() const { return selection_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    // The entry shown; empty without a selection.
    QString Text() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Keys other than Left and Right go on to the dialog.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Step(int direction);
    int ArrowWidth() const;

    std::function<void()> stepped_;
    QStringList entries_;
    int selection_ = -1;
};

}  // namespace vane::qt
