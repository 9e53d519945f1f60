#include "platform/qt/qt_host.h"

#include <algorithm>
#include <limits>
#include <new>
#include <optional>
#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QTimerEvent>
#include <QWidget>

#include "platform/qt/power_watch.h"

namespace vane::qt {

namespace {

QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The keys of the handheld that a desktop keyboard has; null for the others.
std::optional<std::uint32_t> VirtualKey(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return vk::Digit0 + static_cast<std::uint32_t>(qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Escape: return vk::Back;
    case Qt::Key_F1: return vk::F1;
    case Qt::Key_F2: return vk::F2;
    case Qt::Key_F8: return vk::F8;
    default: return std::nullopt;
    }
}

// The largest whole scale at which the window fits the available screen.
int ChooseScale(const ScreenProfile& profile) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 1;
    const QSize available = screen->availableGeometry().size();
    const int scale = std::min(available.width() / profile.screenWidth,
                               available.height() / profile.screenHeight);
    return std::max(1, scale);
}

}  // namespace

// The main window: one widget the size of the scaled back buffer.
class HostWindow : public QWidget {
public:
    explicit HostWindow(QtHost& host) : host_(host) {
        setFocusPolicy(Qt::StrongFocus);
        setAutoFillBackground(true);
        QPalette black = palette();
        black.setColor(QPalette::Window, Qt::black);
        setPalette(black);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        host_.Paint(painter);
    }

    void keyPressEvent(QKeyEvent* event) override {
        const std::optional<std::uint32_t> key = VirtualKey(event->key());
        if (!key) {
            QWidget::keyPressEvent(event);
            return;
        }
        UiEvent down;
        down.kind = UiEventKind::KeyDown;
        down.a = *key;
        host_.Deliver(down);
    }

    void mousePressEvent(QMouseEvent* event) override { Pen(*event, UiEventKind::PenDown); }
    void mouseReleaseEvent(QMouseEvent* event) override { Pen(*event, UiEventKind::PenUp); }

    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        UiEvent focus;
        focus.kind = UiEventKind::SetFocus;
        host_.Deliver(focus);
    }

    // The close button asks the core, which destroys the window when it is done.
    void closeEvent(QCloseEvent* event) override {
        if (host_.destroyed_) {
            event->accept();
            return;
        }
        event->ignore();
        UiEvent close;
        close.kind = UiEventKind::CloseMainWindow;
        host_.Deliver(close);
    }

    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        host_.SetInView(!isMinimized());
    }

    void hideEvent(QHideEvent* event) override {
        QWidget::hideEvent(event);
        host_.SetInView(false);
    }

    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange)
            host_.SetInView(isVisible() && !isMinimized());
    }

private:
    // The left button is the stylus; positions in back-buffer pixels, kept on the buffer.
    void Pen(const QMouseEvent& event, UiEventKind kind) {
        if (event.button() != Qt::LeftButton || !host_.profile_.hasStylus) return;
        const QPoint at = event.position().toPoint();
        const int scale = host_.scale_;
        UiEvent pen;
        pen.kind = kind;
        pen.a = static_cast<std::uint32_t>(
            std::clamp(at.x() / scale, 0, host_.profile_.screenWidth - 1));
        pen.b = std::clamp(at.y() / scale, 0, host_.profile_.screenHeight - 1);
        host_.Deliver(pen);
    }

    QtHost& host_;
};

QtHost::QtHost(const ScreenProfile& profile, FileSystem& files, Clock& clock)
    : profile_(profile), files_(files), clock_(clock), scale_(ChooseScale(profile)),
      window_(std::make_unique<HostWindow>(*this)) {
    window_->setFixedSize(profile.screenWidth * scale_, profile.screenHeight * scale_);
}

QtHost::~QtHost() {
    // Nothing reaches the core from here on, whatever the window does while it goes.
    destroyed_ = true;
    sink_ = nullptr;
    powerWatch_.reset();
    if (waitCursor_) QGuiApplication::restoreOverrideCursor();
    window_.reset();
}

QWidget* QtHost::Window() { return window_.get(); }

int QtHost::Deliver(const UiEvent& event) {
    if (destroyed_ || !sink_) return 0;
    return sink_(event);
}

void QtHost::SetInView(bool inView) {
    if (inView == inView_) return;
    inView_ = inView;
    UiEvent change;
    change.kind = inView ? UiEventKind::Activate : UiEventKind::Deactivate;
    Deliver(change);
}

void QtHost::Paint(QPainter& painter) {
    painter_ = &painter;
    UiEvent paint;
    paint.kind = UiEventKind::Paint;
    Deliver(paint);
    painter_ = nullptr;
}

void QtHost::InvalidateWindow() { window_->update(); }

void QtHost::PresentBackBuffer(const gfx::Surface& backBuffer) {
    if (painter_ == nullptr || backBuffer.width <= 0 || backBuffer.height <= 0) return;
    if (backBuffer.pixels.size() !=
        static_cast<std::size_t>(backBuffer.width) * static_cast<std::size_t>(backBuffer.height))
        return;
    // The image format wants the top byte 0xFF; the surface leaves it 0, which
    // an alpha-carrying window store would show as transparent. One pass over
    // a reused image sets it.
    if (frame_.width() != backBuffer.width || frame_.height() != backBuffer.height)
        frame_ = QImage(backBuffer.width, backBuffer.height, QImage::Format_RGB32);
    if (frame_.isNull()) return;
    for (int y = 0; y < backBuffer.height; ++y) {
        const gfx::Pixel* from =
            backBuffer.pixels.data() + static_cast<std::size_t>(y) * backBuffer.width;
        auto* to = reinterpret_cast<QRgb*>(frame_.scanLine(y));
        for (int x = 0; x < backBuffer.width; ++x) to[x] = 0xFF000000u | from[x];
    }
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_->drawImage(QRect(0, 0, backBuffer.width * scale_, backBuffer.height * scale_), frame_);
}

void QtHost::ShowMainWindow() {
    if (!destroyed_) window_->show();
}

void QtHost::RaiseMainWindow() {
    if (destroyed_) return;
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

bool QtHost::IsMainWindowVisible() { return !destroyed_ && window_->isVisible(); }

bool QtHost::IsMainWindowForeground() {
    for (const QWidget* active = QApplication::activeWindow(); active != nullptr;
         active = active->parentWidget()) {
        if (active == window_.get()) return true;
    }
    return false;
}

void QtHost::FocusMainWindow() {
    if (!destroyed_) window_->setFocus(Qt::OtherFocusReason);
}

void QtHost::DestroyMainWindow() {
    if (destroyed_) return;
    // A destroyed window gets no more events and its timers die with it. The
    // widget itself stays until the host goes, as a box may still be open on it.
    destroyed_ = true;
    for (const auto& [id, qtTimer] : timers_) killTimer(qtTimer);
    timers_.clear();
    window_->hide();
}

void QtHost::SetWindowTitle(std::u16string_view title) {
    window_->setWindowTitle(ToQString(title));
}

void QtHost::SetWaitCursor(bool on) {
    if (on == waitCursor_) return;
    waitCursor_ = on;
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void QtHost::PostEvent(UiEvent event) {
    {
        std::lock_guard lock(postedMutex_);
        posted_.push_back(std::move(event));
    }
    // One wake-up per event, queued to this object's (the UI) thread; any
    // running loop delivers it, the nested loop of a message box included.
    QMetaObject::invokeMethod(this, [this] { DeliverNextPosted(); }, Qt::QueuedConnection);
}

void QtHost::DeliverNextPosted() {
    UiEvent event;
    {
        std::lock_guard lock(postedMutex_);
        if (posted_.empty()) return;
        event = std::move(posted_.front());
        posted_.pop_front();
    }
    Deliver(event);
}

void QtHost::PostRaise() {
    QMetaObject::invokeMethod(this, [this] { RaiseMainWindow(); }, Qt::QueuedConnection);
}

void QtHost::Quit(int exitCode) { QCoreApplication::exit(exitCode); }

void QtHost::StartTimer(std::uint32_t id, std::uint32_t periodMs) {
    if (destroyed_) return;
    StopTimer(id);
    constexpr auto kLongest = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    const int period = static_cast<int>(std::clamp<std::uint32_t>(periodMs, 1, kLongest));
    const int qtTimer = startTimer(period);
    if (qtTimer != 0) timers_[id] = qtTimer;
}

void QtHost::StopTimer(std::uint32_t id) {
    const auto found = timers_.find(id);
    if (found == timers_.end()) return;
    killTimer(found->second);
    timers_.erase(found);
}

void QtHost::timerEvent(QTimerEvent* event) {
    const auto found = std::find_if(timers_.begin(), timers_.end(), [event](const auto& entry) {
        return entry.second == event->timerId();
    });
    if (found == timers_.end()) return;
    UiEvent tick;
    tick.kind = UiEventKind::Timer;
    tick.a = found->first;
    Deliver(tick);
}

bool QtHost::ShowMessageBox(const MessageBoxRequest& request) {
    QWidget* owner = request.ownedByMainWindow && !destroyed_ ? window_.get() : nullptr;
    QMessageBox box(owner);
    box.setWindowTitle(ToQString(request.title));
    // Texts can come from courseware and servers: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQString(request.text));
    switch (request.kind) {
    case MessageBoxKind::Information: box.setIcon(QMessageBox::Information); break;
    case MessageBoxKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageBoxKind::Question:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case MessageBoxKind::Plain: box.setIcon(QMessageBox::NoIcon); break;
    }
    return box.exec() == QMessageBox::Yes;
}

void QtHost::StartPowerWatch() {
    if (powerWatch_) return;
    powerWatch_ =
        std::make_unique<PowerWatch>([this](UiEvent event) { PostEvent(std::move(event)); });
}

void QtHost::StopPowerWatch() { powerWatch_.reset(); }

std::unique_ptr<std::byte[]> QtHost::AllocateBlock(std::size_t bytes) {
    return std::unique_ptr<std::byte[]>(new (std::nothrow) std::byte[bytes]());
}

}  // namespace vane::qt
