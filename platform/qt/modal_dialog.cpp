#include "platform/qt/modal_dialog.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QRegularExpressionValidator>

#include "platform/host.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/spin_list.h"
#include "platform/qt/virtual_key.h"
#include "platform/ui_event.h"

namespace vane::qt {
namespace {

// Dialog units in the font's average character width and in its line height.
constexpr int kUnitsPerCharacter = 4;
constexpr int kUnitsPerLine = 8;

// How far a template's controls reach, in dialog units: across with the
// template's left margin (its nearest control's distance from the edge)
// again beyond them, down to the bar below. Texts are left out across, as
// they wrap within the dialog, and drop-down lists down, as their height is
// that of their opened list.
QSize ControlsReach(const DialogDescription& plan) {
    if (plan.controls.empty()) return {};
    int left = std::numeric_limits<int>::max();
    int right = 0;
    int bottom = 0;
    for (const DialogControlDescription& control : plan.controls) {
        const DialogUnits& place = control.place;
        left = std::min<int>(left, place.x);
        if (control.kind != DialogControlKind::Static) right = std::max(right, place.x + place.width);
        if (control.kind != DialogControlKind::DropDownList)
            bottom = std::max(bottom, place.y + place.height);
    }
    return {right + std::max(0, left), bottom};
}

// One axis of the unit: base pixels for every perUnit units, or, where the
// reach would take more than room pixels at that, room pixels for the reach.
std::pair<int, int> AxisScale(int base, int perUnit, int reach, int room) {
    if (reach <= 0 || reach * base / perUnit <= room) return {base, perUnit};
    return {std::max(1, room), reach};
}

const QColor kTitleColour(0x1F, 0x3F, 0x8F);
const QString kAlphabet =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

}  // namespace

ModalDialog::ModalDialog(QWidget* parent, const DialogDescription& plan, const ScreenProfile& profile,
                         const QRect& area, int scale, const WidgetMetrics& metrics,
                         DialogProcedure procedure, SoftKeys softKeys)
    : QWidget(parent),
      procedure_(procedure),
      softKeys_(std::move(softKeys)),
      edition_(profile.edition),
      confirmCommand_(plan.bar ? plan.bar->left.command : 0),
      cancelCommand_(plan.bar ? plan.bar->right.command : 0) {
    setAutoFillBackground(true);
    QPalette paper = palette();
    paper.setColor(QPalette::Window, Qt::white);
    setPalette(paper);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(area);

    // The title heads the dialog, underlined, as on the handheld's
    // full-screen dialogs.
    title_ = new QLabel(ToQString(plan.title), this);
    QFont bold = WidgetFont(metrics.textPixels);
    bold.setBold(true);
    title_->setFont(bold);
    QPalette ink = title_->palette();
    ink.setColor(QPalette::WindowText, kTitleColour);
    title_->setPalette(ink);
    const int margin = metrics.barMargin * 3;
    const int titleHeight = QFontMetrics(bold).height() + 2 * margin;
    title_->setContentsMargins(margin, 0, margin, 0);
    title_->setGeometry(0, 0, width(), titleHeight);
    auto* rule = new QWidget(this);
    rule->setAutoFillBackground(true);
    QPalette line = rule->palette();
    line.setColor(QPalette::Window, kTitleColour);
    rule->setPalette(line);
    rule->setGeometry(0, titleHeight, width(), std::max(1, scale));

    // The dialog font's base units: the average width of the alphabet and
    // the height of a line; smaller where the controls would not fit.
    const QFontMetrics normal(WidgetFont(metrics.textPixels));
    const int baseX = std::max(1, (normal.horizontalAdvance(kAlphabet) + 26) / 52);
    const int baseY = std::max(1, normal.height());
    const QRect room(0, titleHeight + margin, width() - margin, height() - titleHeight - margin);
    const QSize reach = ControlsReach(plan);
    const auto [pixelsX, unitsX] = AxisScale(baseX, kUnitsPerCharacter, reach.width(), room.width());
    const auto [pixelsY, unitsY] = AxisScale(baseY, kUnitsPerLine, reach.height(), room.height());
    const UnitScale unit{pixelsX, unitsX, pixelsY, unitsY};
    roomBelow_ = std::max(0, room.height() - unit.Down(reach.height()));
    for (const DialogControlDescription& control : plan.controls) MakeControl(control, unit, room);
    FitTexts();
}

ModalDialog::~ModalDialog() = default;

void ModalDialog::MakeControl(const DialogControlDescription& plan, const UnitScale& unit,
                              const QRect& room) {
    QWidget* widget = nullptr;
    switch (plan.kind) {
    case DialogControlKind::Static: widget = new QLabel(ToQString(plan.text), this); break;
    case DialogControlKind::CheckBox: {
        auto* box = new QCheckBox(ToQString(plan.text), this);
        const std::uint16_t id = plan.id;
        connect(box, &QCheckBox::clicked, this, [this, id] { Command(id, dialog_notify::kClicked); });
        widget = box;
        break;
    }
    case DialogControlKind::DropDownList: {
        auto* list = new QComboBox(this);
        const std::uint16_t id = plan.id;
        connect(list, &QComboBox::activated, this,
                [this, id] { Command(id, dialog_notify::kSelectionChange); });
        widget = list;
        break;
    }
    case DialogControlKind::SpinList: {
        const std::uint16_t id = plan.id;
        widget = new SpinList(this, [this, id] { Command(id, dialog_notify::kSelectionChange); });
        break;
    }
    case DialogControlKind::Edit: {
        auto* edit = new QLineEdit(ToQString(plan.text), this);
        const std::uint16_t id = plan.id;
        connect(edit, &QLineEdit::textEdited, this,
                [this, id] { Command(id, dialog_notify::kEditChange); });
        widget = edit;
        break;
    }
    }
    // A drop-down list's height is that of its opened list; closed, every
    // control is at least as high as its text needs, and a label as wide.
    const QSize hint = widget->sizeHint();
    int w = unit.Across(plan.place.width);
    int h = unit.Down(plan.place.height);
    if (plan.kind == DialogControlKind::DropDownList) h = hint.height();
    int x = unit.Across(plan.place.x);
    h = std::max(h, hint.height());
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (hint.width() > w) {
            // A right-aligned text that needs more room grows to the left.
            if (plan.alignRight) x = std::max(0, x + w - hint.width());
            w = hint.width();
        }
        // A text given room for more than a line wraps within it, and one
        // that would pass the dialog's edge wraps at the edge.
        if (plan.place.height >= 2 * kUnitsPerLine) label->setWordWrap(true);
        const int edge = room.left() + room.width();
        if (x + w > edge) {
            w = std::max(1, edge - x);
            label->setWordWrap(true);
        }
        if (plan.alignRight) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    placed_.push_back({widget, QRect(x, room.top() + unit.Down(plan.place.y), w, h), plan.place.y,
                       plan.place.y + plan.place.height});
    if (plan.kind != DialogControlKind::Static) focusOrder_.push_back(widget);
    // Buttons move the focus with the arrow keys on their own, and an edit
    // would take the soft keys' presses: on the keypad they go through the
    // dialog first.
    if (edition_ == Edition::Smartphone) widget->installEventFilter(this);
    if (plan.id != 0) controls_[plan.id] = widget;
}

void ModalDialog::FitTexts() {
    int roomLeft = roomBelow_;
    std::vector<std::pair<int, int>> grown;  // a grown text's bottom in units, pixels it grew by
    for (const Placed& control : placed_) {
        QRect place = control.place;
        for (const auto& [bottom, by] : grown) {
            if (control.top >= bottom) place.translate(0, by);
        }
        auto* label = qobject_cast<QLabel*>(control.widget);
        if (label != nullptr && label->wordWrap()) {
            const int needed = label->heightForWidth(place.width()) - place.height();
            const int more = std::min(roomLeft, std::max(0, needed));
            place.setHeight(place.height() + more);
            roomLeft -= more;
            if (more > 0) grown.emplace_back(control.bottom, more);
        }
        control.widget->setGeometry(place);
    }
}

QWidget* ModalDialog::Control(std::uint16_t id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

int ModalDialog::Send(const DialogMessage& message) { return procedure_(*this, message); }

int ModalDialog::Run(void* parameter) {
    show();
    raise();
    // The dialog holds the keys even when its procedure focuses nothing. Its
    // controls mark their focus, and an edit shows its caret, only while the
    // window is active, which nothing but a window manager makes it: the
    // keypad's dialog asks for it, as the learner's keys are for it.
    setFocus(Qt::OtherFocusReason);
    if (edition_ == Edition::Smartphone) window()->activateWindow();
    DialogMessage init;
    init.kind = DialogMessageKind::Init;
    init.parameter = parameter;
    if (Send(init) == 1 && !focusOrder_.empty())
        focusOrder_.front()->setFocus(Qt::OtherFocusReason);
    if (!ended_) {
        running_ = true;
        loop_.exec();
        running_ = false;
    }
    DialogMessage destroy;
    destroy.kind = DialogMessageKind::Destroy;
    Send(destroy);
    hide();
    return result_;
}

void ModalDialog::Command(std::uint16_t id, std::uint16_t code) {
    if (ended_) return;
    DialogMessage command;
    command.kind = DialogMessageKind::Command;
    command.id = id;
    command.code = code;
    Send(command);
}

void ModalDialog::SetTitle(std::u16string_view text) { title_->setText(ToQString(text)); }

void ModalDialog::SetText(std::uint16_t id, std::u16string_view text) {
    QWidget* control = Control(id);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(ToQString(text));
        FitTexts();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(ToQString(text));
    if (auto* box = qobject_cast<QCheckBox*>(control)) box->setText(ToQString(text));
}

std::u16string ModalDialog::Text(std::uint16_t id, std::size_t limit) {
    QWidget* control = Control(id);
    QString text;
    if (auto* label = qobject_cast<QLabel*>(control)) text = label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) text = edit->text();
    if (auto* box = qobject_cast<QCheckBox*>(control)) text = box->text();
    if (limit == 0) return {};
    return text.left(static_cast<qsizetype>(limit - 1)).toStdU16String();
}

void ModalDialog::SetDigitsOnly(std::uint16_t id) {
    if (auto* edit = qobject_cast<QLineEdit*>(Control(id)))
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

void ModalDialog::AddEntry(std::uint16_t id, std::u16string_view text) {
    if (auto* spin = dynamic_cast<SpinList*>(Control(id))) spin->AddEntry(ToQString(text));
    if (auto* list = qobject_cast<QComboBox*>(Control(id))) {
        list->addItem(ToQString(text));
        // Adding the first entry selects it; the program chooses for itself.
        if (list->count() == 1) list->setCurrentIndex(-1);
    }
}

void ModalDialog::SetSelection(std::uint16_t id, int index) {
    if (auto* spin = dynamic_cast<SpinList*>(Control(id))) spin->SetSelection(index);
    auto* list = qobject_cast<QComboBox*>(Control(id));
    if (!list) return;
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

int ModalDialog::Selection(std::uint16_t id) {
    if (auto* spin = dynamic_cast<SpinList*>(Control(id))) return spin->Selection();
    auto* list = qobject_cast<QComboBox*>(Control(id));
    return list ? list->currentIndex() : -1;
}

void ModalDialog::SetCheck(std::uint16_t id, bool checked) {
    if (auto* box = qobject_cast<QCheckBox*>(Control(id))) box->setChecked(checked);
}

bool ModalDialog::Checked(std::uint16_t id) {
    auto* box = qobject_cast<QCheckBox*>(Control(id));
    return box && box->isChecked();
}

void ModalDialog::Focus(std::uint16_t id) {
    if (QWidget* control = Control(id)) control->setFocus(Qt::OtherFocusReason);
}

QWidget* ModalDialog::FocusedControl() const {
    QWidget* focused = window()->focusWidget();
    return focused != nullptr && isAncestorOf(focused) ? focused : nullptr;
}

void ModalDialog::TakeFocus() {
    QWidget* last = focusWidget();
    (last != nullptr && (last == this || isAncestorOf(last)) ? last : this)
        ->setFocus(Qt::OtherFocusReason);
}

QLineEdit* ModalDialog::FocusedEdit() const { return qobject_cast<QLineEdit*>(FocusedControl()); }

bool ModalDialog::EditHasFocus() { return FocusedEdit() != nullptr; }

void ModalDialog::SendBackToFocus() {
    if (QLineEdit* edit = FocusedEdit()) edit->backspace();
}

void ModalDialog::MoveFocus(int direction) {
    const auto focused = std::find(focusOrder_.begin(), focusOrder_.end(), FocusedControl());
    if (focused == focusOrder_.end()) {
        if (!focusOrder_.empty()) focusOrder_.front()->setFocus(Qt::OtherFocusReason);
        return;
    }
    const auto index = (focused - focusOrder_.begin()) + direction;
    if (index >= 0 && index < static_cast<std::ptrdiff_t>(focusOrder_.size()))
        focusOrder_[static_cast<std::size_t>(index)]->setFocus(Qt::OtherFocusReason);
}

bool ModalDialog::PressSoftKey(const QKeyEvent& event) {
    if (edition_ != Edition::Smartphone || !softKeys_ || ended_) return false;
    const std::optional<std::uint32_t> key = VirtualKey(event.key());
    return key && (*key == vk::F1 || *key == vk::F2) && softKeys_(*key);
}

bool ModalDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto& press = *static_cast<QKeyEvent*>(event);
        if (PressSoftKey(press)) return true;
        const int key = press.key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            MoveFocus(key == Qt::Key_Up ? -1 : 1);
            return true;
        }
        // Left and Right step a spin list and move an edit's caret; any other
        // control ignores them (a check box would move the focus with them).
        if ((key == Qt::Key_Left || key == Qt::Key_Right) &&
            dynamic_cast<SpinList*>(watched) == nullptr && qobject_cast<QLineEdit*>(watched) == nullptr)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ModalDialog::End(int value) {
    if (ended_) return;
    ended_ = true;
    result_ = value;
    if (running_) loop_.exit();
}

void ModalDialog::keyPressEvent(QKeyEvent* event) {
    event->accept();
    const std::optional<std::uint32_t> key = VirtualKey(event->key());
    if (!key || ended_ || PressSoftKey(*event)) return;
    if (edition_ == Edition::PocketPc) {
        // The touch edition has no Back key: Escape cancels and Enter
        // confirms, as the bar's soft keys do.
        if (*key == vk::Back) Command(static_cast<std::uint16_t>(cancelCommand_), dialog_notify::kClicked);
        if (*key == vk::Return) Command(static_cast<std::uint16_t>(confirmCommand_), dialog_notify::kClicked);
        return;
    }
    // The keypad moves between the controls with Up and Down, stopping at
    // both ends, and its action key clicks a focused check box.
    if (*key == vk::Up || *key == vk::Down) {
        MoveFocus(*key == vk::Up ? -1 : 1);
        return;
    }
    if (*key == vk::Return) {
        if (auto* box = qobject_cast<QCheckBox*>(FocusedControl())) box->click();
        return;
    }
    if (*key != vk::Back) return;
    DialogMessage hotKey;
    hotKey.kind = DialogMessageKind::HotKey;
    hotKey.key = vk::Back;
    Send(hotKey);
}

void ModalDialog::keyReleaseEvent(QKeyEvent* event) { event->accept(); }

void ModalDialog::mousePressEvent(QMouseEvent* event) { event->accept(); }

void ModalDialog::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace vane::qt
