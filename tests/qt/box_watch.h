// Watches for the message boxes the program shows: each box that waits for
// the learner is handed to a function from inside the box's own loop, once.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace vane::qt {

class BoxWatch {
public:
    explicit BoxWatch(std::function<void(QMessageBox&)> onBox) : onBox_(std::move(onBox)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Boxes live on the stack, one after another at one address: each
            // is marked, not remembered.
            if (box == nullptr || !box->isVisible() || box->property(kSeen).toBool()) return;
            box->setProperty(kSeen, true);
            ++count_;
            onBox_(*box);
        });
        poll_.start(5);
    }

    int Count() const { return count_; }

private:
    static constexpr char kSeen[] = "vaneBoxSeen";
    std::function<void(QMessageBox&)> onBox_;
    QTimer poll_;
    int count_ = 0;
};

// Fails a test instead of letting it hang: a box armed on that the program
// should end by itself is ended here once the event loop has run its given
// number of passes after arming with the box still open.
class BoxWatchdog {
public:
    explicit BoxWatchdog(int passes) : passes_(passes) {
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            if (box_.isNull() || !box_->isVisible()) {
                tick_.stop();
                return;
            }
            if (--left_ > 0) return;
            tick_.stop();
            fired_ = true;
            box_->reject();
        });
    }

    void Arm(QMessageBox& box) {
        box_ = &box;
        left_ = passes_;
        tick_.start(0);
    }
    bool Fired() const { return fired_; }

private:
    int passes_;
    int left_ = 0;
    bool fired_ = false;
    QPointer<QMessageBox> box_;
    QTimer tick_;
};

// Answers a box as the learner would: No where it asks, else OK.
inline void AnswerNo(QMessageBox& box) {
    QAbstractButton* button = box.button(QMessageBox::No);
    if (button == nullptr) button = box.button(QMessageBox::Ok);
    if (button != nullptr) button->click();
}

}  // namespace vane::qt
