/*
 * TSpinEdit is a line edit with two step buttons that holds a 32-bit integer as text. The text is
 * the only state: Value() reads it through TryReadInteger, with 0 when it is no number, and
 * SetValue writes it through WriteInteger. Steps from the buttons or the Up and Down keys add to
 * the value read, wrapping around at 32 bits. An event filter on the edit refuses typed characters
 * other than signs, digits and the locale's decimal separator, with a beep and KeyRefused. Text
 * that still reads as no number gets a red frame and a tooltip. resizeEvent lays out the parts by
 * hand.
 */
#include "spin_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

#include "units/integer_text.h"

namespace unitbatch {
namespace {

// The width of the column at the right edge that holds both step buttons.
constexpr int kButtonWidth = 15;

QToolButton* MakeStepButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // The buttons never take the focus, so it stays in the edit while stepping with the mouse.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(TSpinEdit::kRepeatDelayMs);
    button->setAutoRepeatInterval(TSpinEdit::kRepeatIntervalMs);
    return button;
}

// Drawn around the edit of a box whose text is no number.
const QString kInvalidFrame = QStringLiteral("QLineEdit { border: 2px solid #d00000; }");

}  // namespace

// Read through tr on each call, so ShowToolTip picks up a new language after LanguageChange.
QString TSpinEdit::InvalidToolTip() { return tr("Не число: будет использован 0"); }

TSpinEdit::TSpinEdit(QWidget* parent)
    : QWidget(parent),
      edit_(new QLineEdit(this)),
      up_(MakeStepButton(this, Qt::UpArrow)),
      down_(MakeStepButton(this, Qt::DownArrow)) {
    // Focusing the box focuses its edit.
    setFocusProxy(edit_);
    setFocusPolicy(Qt::StrongFocus);
    edit_->installEventFilter(this);
    // A held button is "pressed" again at every repeat, so this steps at once
    // and then at the repeat times.
    connect(up_, &QToolButton::pressed, this, [this] { StepBy(1); });
    connect(down_, &QToolButton::pressed, this, [this] { StepBy(-1); });
    // Every text change, typed or set through SetValue or SetText, re-checks the frame and emits
    // TextChanged.
    connect(edit_, &QLineEdit::textChanged, this, [this] {
        ShowWhetherNumber();
        emit TextChanged();
    });
    // Set after the connects, so the initial "0" already runs through the text-changed handler.
    SetValue(0);
}

void TSpinEdit::ShowWhetherNumber() {
    const bool number = TryReadInteger(edit_->text().toStdString()).has_value();
    // Only a change between number and no number touches the style sheet and the tooltips, not
    // every keystroke.
    if (number == holdsNumber_) return;
    holdsNumber_ = number;
    edit_->setStyleSheet(number ? QString() : kInvalidFrame);
    // The edit covers the box: both carry the tooltip, for the mouse and for
    // screen readers.
    ShowToolTip();
}

void TSpinEdit::ShowToolTip() {
    const QString tip = holdsNumber_ ? QString() : InvalidToolTip();
    setToolTip(tip);
    edit_->setToolTip(tip);
    edit_->setAccessibleDescription(tip);
}

void TSpinEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) ShowToolTip();
    QWidget::changeEvent(event);
}

std::int32_t TSpinEdit::Value() const {
    // Text that is no number counts as 0, as the tooltip tells the user.
    return TryReadInteger(edit_->text().toStdString()).value_or(0);
}

void TSpinEdit::SetValue(std::int32_t value) {
    edit_->setText(QString::fromStdString(WriteInteger(value)));
}

QString TSpinEdit::Text() const { return edit_->text(); }

void TSpinEdit::SetText(const QString& text) { edit_->setText(text); }

void TSpinEdit::StepBy(int steps) {
    // No bounds: the sum wraps around like the 32-bit arithmetic it models.
    const auto sum = static_cast<std::uint32_t>(Value()) +
                     static_cast<std::uint32_t>(static_cast<std::int32_t>(steps));
    SetValue(static_cast<std::int32_t>(sum));
}

bool TSpinEdit::AcceptsTypedText(const QString& text) const {
    const QString separator = locale().decimalPoint();
    for (const QChar c : text) {
        // Control characters such as the "\b" of Backspace are let through, so editing keys keep
        // working.
        const bool control = c.unicode() < 32 || c.unicode() == 127;
        const bool allowed = c == QLatin1Char('+') || c == QLatin1Char('-') ||
                             (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                             separator.contains(c);
        if (!control && !allowed) return false;
    }
    return true;
}

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the edit are judged; everything else goes to the base filter.
    if (watched != edit_ || event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        StepBy(key->key() == Qt::Key_Up ? 1 : -1);
        // The arrow is consumed, so the edit never sees it.
        return true;
    }
    // Enter's text is the control character "\r", which would pass the test below; naming it here
    // makes it always refused.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Keys without text (cursor keys, Delete) and shortcuts are not typing.
    const bool shortcut =
        key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Shortcuts, keys without text and accepted text reach the edit unchanged.
    if (!enter && (shortcut || key->text().isEmpty() || AcceptsTypedText(key->text()))) {
        return QWidget::eventFilter(watched, event);
    }
    QApplication::beep();
    emit KeyRefused();
    // A refused key is consumed, after the beep and KeyRefused.
    return true;
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // For a 100×21 box the edit is 85 wide, the up button is 10 high at x 85, and the down button
    // starts at y 10 and takes the odd pixel, with a height of 11.
    const int buttonsLeft = width() - kButtonWidth;
    const int upHeight = height() / 2;
    edit_->setGeometry(0, 0, buttonsLeft, height());
    up_->setGeometry(buttonsLeft, 0, kButtonWidth, upHeight);
    down_->setGeometry(buttonsLeft, upHeight, kButtonWidth, height() - upHeight);
}

}  // namespace unitbatch
