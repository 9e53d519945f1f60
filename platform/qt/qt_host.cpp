#include "platform/qt/qt_host.h"

#include <algorithm>
#include <limits>
#include <new>
#include <optional>
#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QTimerEvent>
#include <QWidget>

#include "platform/clock_paced_wave_out.h"
#include "platform/gfx/device_frame.h"
#include "platform/gfx/system_font.h"
#include "platform/posix/alsa_wave_in.h"
#include "platform/posix/alsa_wave_out.h"
#include "platform/posix/desktop_registration.h"
#include "platform/posix/device_paths.h"
#include "platform/posix/end_signals.h"
#include "platform/posix/launcher.h"
#include "platform/qt/help_window.h"
#include "platform/qt/message_box.h"
#include "platform/qt/modal_dialog.h"
#include "platform/qt/power_watch.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/soft_key_bar.h"
#include "platform/qt/virtual_key.h"
#include "platform/qt/widget_look.h"
#include "platform/qt/word_entry_widget.h"
#include "platform/utf8.h"
#include "ui/scroll_bar.h"

namespace vane::qt {

namespace {

// Rows of the back buffer presented at a time.
constexpr int kPresentBandRows = 32;

// The largest whole scale at which the window, with its bar strip, fits the
// available screen.
int ChooseScale(const ScreenProfile& profile) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 1;
    const QSize available = screen->availableGeometry().size();
    const int below = profile.edition == Edition::Smartphone ? 0 : BarHeight(profile);
    const int scale = std::min(available.width() / profile.screenWidth,
                               available.height() / (profile.screenHeight + below));
    return std::max(1, scale);
}

// The scroll code of a scroll-bar action.
std::optional<std::uint32_t> ScrollCode(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return scroll_code::kLineUp;
    case QAbstractSlider::SliderSingleStepAdd: return scroll_code::kLineDown;
    case QAbstractSlider::SliderPageStepSub: return scroll_code::kPageUp;
    case QAbstractSlider::SliderPageStepAdd: return scroll_code::kPageDown;
    case QAbstractSlider::SliderToMinimum: return scroll_code::kTop;
    case QAbstractSlider::SliderToMaximum: return scroll_code::kBottom;
    case QAbstractSlider::SliderMove: return scroll_code::kThumbTrack;
    default: return std::nullopt;
    }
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
        if (host_.PressSoftKey(*key)) return;
        // A dialog holds the keys while it runs: one that reaches the window
        // behind it goes to the dialog, never to the screen.
        if (!host_.dialogs_.empty()) {
            ModalDialog& dialog = *host_.dialogs_.back();
            dialog.TakeFocus();
            QCoreApplication::sendEvent(dialog.FocusedControl() ? dialog.FocusedControl() : &dialog, event);
            return;
        }
        UiEvent down;
        down.kind = UiEventKind::KeyDown;
        down.a = *key;
        host_.Deliver(down);
    }

    // Releases reach the core once, at the end of a held key.
    void keyReleaseEvent(QKeyEvent* event) override {
        const std::optional<std::uint32_t> key = VirtualKey(event->key());
        if (!key || event->isAutoRepeat()) {
            QWidget::keyReleaseEvent(event);
            return;
        }
        UiEvent up;
        up.kind = UiEventKind::KeyUp;
        up.a = *key;
        host_.Deliver(up);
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
        if (!host_.dialogs_.empty()) {
            // The dialogs end as cancelled first; the close comes after them.
            host_.EndDialogs();
            UiEvent close;
            close.kind = UiEventKind::CloseMainWindow;
            host_.PostEvent(std::move(close));
            return;
        }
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
        const int y = at.y() / scale - host_.ViewTop();
        // The keypad frame's top strip is no part of the screen.
        if (y < 0) return;
        UiEvent pen;
        pen.kind = kind;
        pen.a = static_cast<std::uint32_t>(
            std::clamp(at.x() / scale, 0, host_.profile_.screenWidth - 1));
        pen.b = std::clamp(y, 0, host_.profile_.screenHeight - 1);
        host_.Deliver(pen);
    }

    QtHost& host_;
};

QtHost::QtHost(const ScreenProfile& profile, FileSystem& files, Clock& clock, int scale)
    : profile_(profile), files_(files), clock_(clock),
      scale_(scale > 0 ? scale : ChooseScale(profile)),
      metrics_(MetricsFor(profile, scale_)) {
    // Before the window, so that it and everything on it start in the look.
    ApplyWidgetLook(metrics_);
    window_ = std::make_unique<HostWindow>(*this);
    FitWindow();
}

QtHost::~QtHost() {
    // Nothing reaches the core from here on, whatever the window does while it goes.
    destroyed_ = true;
    sink_ = nullptr;
    endSignalNotifier_.reset();
    powerWatch_.reset();
    if (waitCursor_) QGuiApplication::restoreOverrideCursor();
    // The window's children go before the window, which would delete them too.
    help_.reset();
    wordEntry_.reset();
    scrollBar_.reset();
    bars_.clear();
    window_.reset();
}

void QtHost::FitWindow() {
    const bool barBelow = !IsKeypad() && !(bars_.empty() && dialogs_.empty());
    const int barStrip = barBelow ? metrics_.barHeight : 0;
    window_->setFixedSize(profile_.screenWidth * scale_, profile_.screenHeight * scale_ + barStrip);
}

int QtHost::ViewTop() const {
    return IsKeypad() ? gfx::KeypadFrameLayout(profile_, fullScreen_).view.top : 0;
}

QRect QtHost::BarGeometry() const {
    if (!IsKeypad())
        return {0, profile_.screenHeight * scale_, profile_.screenWidth * scale_,
                metrics_.barHeight};
    const int height = gfx::KeypadBarHeight(profile_);
    return {0, (profile_.screenHeight - height) * scale_, profile_.screenWidth * scale_,
            height * scale_};
}

QRect QtHost::DialogArea() const {
    const int width = profile_.screenWidth * scale_;
    if (!IsKeypad()) return {0, 0, width, profile_.screenHeight * scale_};
    const int top = ViewTop() * scale_;
    return {0, top, width, BarGeometry().top() - top};
}

bool QtHost::PressSoftKey(std::uint32_t key) {
    if (!IsKeypad() || (key != vk::F1 && key != vk::F2)) return false;
    SoftKeyBarWidget* bar = dialogBars_.empty() ? TopBar() : dialogBars_.back();
    if (bar == nullptr) return true;
    QPushButton& button = key == vk::F1 ? bar->LeftButton() : bar->RightButton();
    if (!button.isEnabled()) return true;
    button.click();
    if (key == vk::F2) bar->HighlightFirstMenuItem();
    return true;
}

void QtHost::PaintFrame(const gfx::Surface& backBuffer) {
    if (!frameFonts_) frameFonts_ = gfx::FontEngine::Create();
    // Without fonts the frame still shows, its caption left out.
    if (!frameFonts_) {
        framed_ = backBuffer;
        return;
    }
    gfx::FrameContent content;
    content.fullScreen = fullScreen_;
    content.caption = caption_;
    gfx::PaintKeypadFrame(profile_, content, backBuffer, *frameFonts_, framed_);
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
    if (IsKeypad()) PaintFrame(backBuffer);
    const gfx::Surface& shown = IsKeypad() ? framed_ : backBuffer;
    if (shown.width != backBuffer.width || shown.height != backBuffer.height) return;
    // The image format wants the top byte 0xFF; the surface leaves it 0, which
    // an alpha-carrying window store would show as transparent. A band of
    // rows at a time is set in a small reused image and drawn, so that no
    // second copy of the whole frame is kept.
    const int bandRows = std::min(kPresentBandRows, backBuffer.height);
    if (band_.width() != backBuffer.width || band_.height() != bandRows)
        band_ = QImage(backBuffer.width, bandRows, QImage::Format_RGB32);
    if (band_.isNull()) return;
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (int top = 0; top < backBuffer.height; top += bandRows) {
        const int rows = std::min(bandRows, backBuffer.height - top);
        for (int y = 0; y < rows; ++y) {
            const gfx::Pixel* from =
                shown.pixels.data() + static_cast<std::size_t>(top + y) * backBuffer.width;
            auto* to = reinterpret_cast<QRgb*>(band_.scanLine(y));
            for (int x = 0; x < backBuffer.width; ++x) to[x] = 0xFF000000u | from[x];
        }
        painter_->drawImage(QRect(0, top * scale_, backBuffer.width * scale_, rows * scale_), band_,
                            QRect(0, 0, backBuffer.width, rows));
    }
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
    // A box or dialog open on the window comes to the front with it, never behind it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr) {
        modal->raise();
        modal->activateWindow();
    }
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
    if (destroyed_) return;
    // The focus stays in a running dialog, whose keys would reach the screen
    // behind it otherwise.
    if (!dialogs_.empty())
        dialogs_.back()->TakeFocus();
    else
        window_->setFocus(Qt::OtherFocusReason);
}

void QtHost::DestroyMainWindow() {
    if (destroyed_) return;
    // A destroyed window gets no more events and its timers die with it. The
    // widget itself stays until the host goes, as a box may still be open on it.
    destroyed_ = true;
    EndDialogs();
    for (const auto& [id, qtTimer] : timers_) killTimer(qtTimer);
    timers_.clear();
    window_->hide();
}

void QtHost::SetWindowTitle(std::u16string_view title) {
    caption_ = title;
    window_->setWindowTitle(ToQString(title));
    if (IsKeypad()) window_->update();
}

void QtHost::SetFullScreen(bool on) {
    if (!IsKeypad() || on == fullScreen_) return;
    fullScreen_ = on;
    window_->update();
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

void QtHost::RequestClose() {
    if (destroyed_) return;
    closeRequested_ = true;
    EndDialogs();
    for (QMessageBox* box : boxes_) box->reject();
    PostRequestedClose();
}

void QtHost::PostRequestedClose() {
    QMetaObject::invokeMethod(this, [this] { DeliverRequestedClose(); }, Qt::QueuedConnection);
}

void QtHost::DeliverRequestedClose() {
    // Inside a box's or dialog's loop the core is still in the call that
    // opened it; the last of them to end asks again.
    if (destroyed_ || !boxes_.empty() || !dialogs_.empty()) return;
    UiEvent close;
    close.kind = UiEventKind::CloseMainWindow;
    Deliver(close);
}

void QtHost::CloseOnEndSignals(posix::EndSignals& endSignals) {
    endSignalNotifier_ =
        std::make_unique<QSocketNotifier>(endSignals.ReadFd(), QSocketNotifier::Read);
    QObject::connect(endSignalNotifier_.get(), &QSocketNotifier::activated, this,
                     [this, &endSignals] {
                         if (endSignals.Take()) RequestClose();
                     });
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
    // Once the program is to end, a box would only hold the shutdown up.
    if (closeRequested_) return false;
    QWidget* owner = request.ownedByMainWindow && !destroyed_ ? window_.get() : nullptr;
    PlacedBox box(
        owner, [this] { return window_->size(); }, [this](QWidget& shown) { PlaceOverWindow(shown); });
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
    if (request.kind != MessageBoxKind::Question) box.setStandardButtons(QMessageBox::Ok);
    NameButtonsInChinese(box);
    if (IsKeypad()) box.AnswerSoftKeys();
    // The window shows the picture it has before the box stands over it.
    if (!destroyed_ && window_->isVisible()) window_->repaint();
    boxes_.push_back(&box);
    const bool yes = box.exec() == QMessageBox::Yes;
    boxes_.pop_back();
    // The window takes the activation back from the box the learner answered
    // (not when the learner has gone to another program meanwhile): without
    // a window manager nothing else gives it, the keys would reach the window
    // only while the pointer lies over it, and the focused control would
    // show no caret.
    if (box.AnsweredInFront()) ActivateMainWindow();
    if (closeRequested_) PostRequestedClose();
    return yes;
}

void QtHost::ActivateMainWindow() {
    if (!destroyed_ && window_->isVisible() && !window_->isMinimized()) window_->activateWindow();
}

void QtHost::PlaceOverWindow(QWidget& box) {
    if (destroyed_ || !window_->isVisible()) return;
    QRect frame = box.frameGeometry();
    frame.moveCenter(window_->frameGeometry().center());
    // Kept on the window's screen where it fits there.
    if (const QScreen* screen = window_->screen()) {
        const QRect area = screen->availableGeometry();
        frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
        frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
    }
    box.move(frame.topLeft());
}

int QtHost::RunModalDialog(const DialogDescription& plan, DialogProcedure procedure, void* parameter) {
    if (destroyed_ || plan.bar == nullptr) return kDialogFailed;
    // Once the program is to end, the dialog is cancelled before it shows.
    if (closeRequested_) return 0;
    ModalDialog dialog(window_.get(), plan, profile_, DialogArea(), scale_, metrics_, procedure,
                       [this](std::uint32_t key) { return PressSoftKey(key); });
    // The dialog's own bar lies over the screen's while it runs; its keys
    // go to the dialog at once, not through the event queue.
    SoftKeyBarWidget bar(
        *plan.bar, metrics_, window_.get(),
        [&dialog](std::uint32_t command) {
            dialog.Command(static_cast<std::uint16_t>(command), dialog_notify::kClicked);
        },
        [](Menu&) {});
    bar.setGeometry(BarGeometry());
    bar.show();
    bar.raise();
    dialogs_.push_back(&dialog);
    dialogBars_.push_back(&bar);
    FitWindow();
    const int result = dialog.Run(parameter);
    dialogs_.pop_back();
    dialogBars_.pop_back();
    FitWindow();
    // The focus comes back to the window, which tells the core, as it did
    // when a dialog's owner got it back.
    if (!destroyed_ && dialogs_.empty()) window_->setFocus(Qt::OtherFocusReason);
    if (closeRequested_) PostRequestedClose();
    return result;
}

void QtHost::EndDialogs() {
    for (ModalDialog* dialog : dialogs_) dialog->End(0);
}

void QtHost::StartPowerWatch() {
    if (powerWatch_) return;
    powerWatch_ =
        std::make_unique<PowerWatch>([this](UiEvent event) { PostEvent(std::move(event)); });
}

void QtHost::StopPowerWatch() { powerWatch_.reset(); }

void QtHost::PostCommand(std::uint32_t command) {
    // Posted, so that a bar or menu never goes away inside its own signal.
    UiEvent event;
    event.kind = UiEventKind::Command;
    event.a = command;
    PostEvent(std::move(event));
}

SoftKeyBarWidget* QtHost::TopBar() {
    const Bar* top = nullptr;
    for (const auto& [handle, bar] : bars_) {
        if (bar.visible && (top == nullptr || bar.shownOrder > top->shownOrder)) top = &bar;
    }
    return top ? top->widget.get() : nullptr;
}

SoftKeyBar QtHost::CreateSoftKeyBar(const SoftKeyBarDescription& layout) {
    auto widget = std::make_unique<SoftKeyBarWidget>(
        layout, metrics_, window_.get(),
        [this](std::uint32_t command) { PostCommand(command); },
        [this](Menu& menu) {
            UiEvent popup;
            popup.kind = UiEventKind::InitMenuPopup;
            popup.menu = &menu;
            Deliver(popup);
        });
    widget->setGeometry(BarGeometry());
    widget->show();
    widget->raise();
    const SoftKeyBar handle = nextBar_++;
    bars_[handle] = Bar{std::move(widget), true, nextShownOrder_++};
    FitWindow();
    return handle;
}

void QtHost::DestroySoftKeyBar(SoftKeyBar bar) {
    const auto found = bars_.find(bar);
    if (found == bars_.end()) return;
    // A bar may be destroyed while its menu is still closing: let Qt delete it.
    found->second.widget.release()->deleteLater();
    bars_.erase(found);
    FitWindow();
}

void QtHost::ShowSoftKeyBar(SoftKeyBar bar, bool show) {
    const auto found = bars_.find(bar);
    if (found == bars_.end()) return;
    found->second.visible = show;
    found->second.widget->setVisible(show);
    if (!show) return;
    found->second.shownOrder = nextShownOrder_++;
    found->second.widget->raise();
}

void QtHost::EnableSoftKeyButton(SoftKeyBar bar, std::uint32_t command, bool enabled) {
    const auto found = bars_.find(bar);
    if (found != bars_.end()) found->second.widget->EnableButton(command, enabled);
}

void QtHost::SetSoftKeyButton(SoftKeyBar bar, std::uint32_t command, std::u16string_view label,
                              std::uint32_t newCommand) {
    const auto found = bars_.find(bar);
    if (found != bars_.end()) found->second.widget->SetButton(command, label, newCommand);
}

void QtHost::OverrideBackKey(SoftKeyBar bar) {
    const auto found = bars_.find(bar);
    if (found != bars_.end()) found->second.widget->overridesBackKey = true;
}

bool QtHost::BackKeyToProgram() {
    const SoftKeyBarWidget* top = TopBar();
    if (top == nullptr || !top->overridesBackKey) return false;
    UiEvent back;
    back.kind = UiEventKind::KeyDown;
    back.a = vk::Back;
    Deliver(back);
    return true;
}

bool QtHost::CreateWordEntryBox(const gfx::Rect& rect, int fontPixelHeight,
                                WordEntryKeyFilter filter) {
    wordEntry_ = std::make_unique<WordEntryWidget>(
        window_.get(), std::move(filter), [this] { return BackKeyToProgram(); },
        [this](std::uint32_t key) { return PressSoftKey(key); }, IsKeypad());
    wordEntry_->setGeometry(rect.left * scale_, (rect.top + ViewTop()) * scale_,
                            rect.Width() * scale_, rect.Height() * scale_);
    QFont font = wordEntry_->font();
    font.setPixelSize(std::max(1, fontPixelHeight) * scale_);
    wordEntry_->setFont(font);
    QObject::connect(wordEntry_.get(), &QLineEdit::textChanged, [this](const QString& text) {
        UiEvent changed;
        changed.kind = UiEventKind::WordEntryChanged;
        changed.text = text.toStdU16String();
        Deliver(changed);
    });
    wordEntry_->show();
    return true;
}

void QtHost::DestroyWordEntryBox() {
    if (wordEntry_) wordEntry_.release()->deleteLater();
}

void QtHost::SetWordEntryText(std::u16string_view text) {
    if (wordEntry_) wordEntry_->setText(ToQString(text));
}

std::u16string QtHost::WordEntryText() {
    return wordEntry_ ? wordEntry_->text().toStdU16String() : std::u16string();
}

void QtHost::FocusWordEntryBox() {
    if (wordEntry_) wordEntry_->setFocus(Qt::OtherFocusReason);
}

bool QtHost::EraseWordEntryCharacter() {
    // The window's focus widget, not the application's: the answer must not
    // depend on whether the desktop window is active.
    if (!wordEntry_ || window_->focusWidget() != wordEntry_.get()) return false;
    // With the caret at the start and nothing selected there is nothing to
    // erase: the key goes on to the program.
    if (!wordEntry_->hasSelectedText() && wordEntry_->cursorPosition() == 0) return false;
    wordEntry_->backspace();
    return true;
}

QScrollBar& QtHost::MakeScrollBar() {
    if (scrollBar_) return *scrollBar_;
    scrollBar_ = std::make_unique<QScrollBar>(Qt::Vertical, window_.get());
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    scrollBar_->hide();
    PlaceScrollBar(0, profile_.screenHeight);
    QScrollBar* bar = scrollBar_.get();
    const auto post = [this, bar](std::uint32_t code) {
        UiEvent scroll;
        scroll.kind = UiEventKind::ScrollBar;
        scroll.a = code;
        scroll.b = bar->sliderPosition();
        PostEvent(std::move(scroll));
    };
    QObject::connect(bar, &QAbstractSlider::actionTriggered, [post](int action) {
        if (const std::optional<std::uint32_t> code = ScrollCode(action)) post(*code);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased,
                     [post] { post(scroll_code::kThumbPosition); });
    return *scrollBar_;
}

void QtHost::ShowScrollBar(bool show) {
    if (!profile_.hasScrollBar) return;
    MakeScrollBar().setVisible(show);
}

void QtHost::PlaceScrollBar(int y, int height) {
    if (!profile_.hasScrollBar) return;
    MakeScrollBar().setGeometry(profile_.scrollBarX * scale_, y * scale_,
                                profile_.scrollBarWidth * scale_, height * scale_);
}

void QtHost::SetScrollBarRange(int minimum, int maximum) {
    if (profile_.hasScrollBar) MakeScrollBar().setRange(minimum, maximum);
}

void QtHost::SetScrollBarPosition(int position) {
    if (profile_.hasScrollBar) MakeScrollBar().setValue(position);
}

ScrollBarState QtHost::ScrollBar() {
    if (!scrollBar_) return {};
    return {scrollBar_->minimum(), scrollBar_->maximum(), scrollBar_->value()};
}

bool QtHost::ShowHelp(int topic) {
    if (!help_) help_ = std::make_unique<HelpWindow>(window_.get(), profile_.edition);
    return help_->ShowTopic(topic);
}

bool QtHost::OpenInBrowser(std::u16string_view url) {
    const std::optional<std::string> address = Utf16ToUtf8(url);
    if (!address) return false;
    return posix::LaunchDetached({"xdg-open", *address}).error == 0;
}

void QtHost::RegisterFileTypes(std::u16string_view programTitle, std::span<const FileType> types) {
    posix::DesktopRegistration registration;
    registration.dataHome = posix::DataHome();
    registration.program = ProgramName(profile_.edition);
    registration.title = Utf16ToUtf8(programTitle).value_or("");
    registration.executable = posix::RunningExecutable();
    for (const FileType& type : types) {
        registration.types.push_back({Utf16ToUtf8(type.extension).value_or(""),
                                      Utf16ToUtf8(type.description).value_or(""),
                                      Utf16ToUtf8(type.mimeType).value_or("")});
    }
    QFile icon(QStringLiteral(":/icons/vane.svg"));
    if (icon.open(QIODevice::ReadOnly)) registration.icon = icon.readAll().toStdString();
    posix::RegisterDesktopFileTypes(registration, posix::RunDesktopTool);
}

// Without a sound device the courseware still plays, silently, in real time.
std::unique_ptr<WaveOut> QtHost::CreateWaveOut() {
    return std::make_unique<ClockPacedWaveOut>(posix::CreateAlsaWaveOut());
}

std::unique_ptr<WaveIn> QtHost::CreateWaveIn() { return posix::CreateAlsaWaveIn(); }

std::unique_ptr<std::byte[]> QtHost::AllocateBlock(std::size_t bytes) {
    return std::unique_ptr<std::byte[]>(new (std::nothrow) std::byte[bytes]());
}

}  // namespace vane::qt
