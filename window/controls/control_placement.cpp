/*
 * Makes the window's controls at fixed pixel places through Place and fits captions to them.
 * Labels grow from their laid-out size to fit their text. Buttons keep their width and instead
 * narrow their font's stretch in steps of 2, until CaptionWidth fits or kNarrowestStretch is
 * reached. The Make functions add only the defaults of their own kind; texts come later through
 * FitLabel and FitText.
 */
#include "control_placement.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "spin_edit.h"
#include "window_fonts.h"

namespace unitbatch {

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const QRect& geometry) {
    return Place(new QGroupBox(parent), name, geometry);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* label = Place(new QLabel(parent), name, geometry);
    // The laid-out size is the least it takes; FitLabel grows it from there.
    label->setMinimumSize(geometry.size());
    return label;
}

void FitLabel(QLabel* label, const QString& text) {
    label->setText(text);
    // resize keeps the top-left corner, so a longer text grows the label right and down, and it
    // never shrinks below its laid-out size.
    label->resize(label->sizeHint().expandedTo(label->minimumSize()));
}

int CaptionWidth(const QAbstractButton* button) {
    // For check boxes and radio buttons the size hint already measures their indicator and
    // caption, so it is used as it stands.
    if (!qobject_cast<const QPushButton*>(button)) return button->sizeHint().width();
    // A push button's size hint has a least width of its own, which says
    // nothing of its caption: the caption, its picture and the margins.
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const int picture = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    // The frame counts twice, once on each side of the caption.
    return button->fontMetrics().horizontalAdvance(button->text()) + picture + margin + 2 * frame;
}

void FitText(QAbstractButton* button, const QString& text) {
    button->setText(text);
    // Resetting first drops any stretch left by an earlier FitText call, so each new text is
    // measured from the inherited width.
    button->setFont(QFont());  // the font it inherits
    if (CaptionWidth(button) <= button->width()) return;
    QFont font = button->font();
    // A stretch of 0 means none is set and counts as 100.
    const int inherited = font.stretch() > 0 ? font.stretch() : 100;
    // From 100 this tries 98, 96 … 70, at most 15 fonts. If even 70 is too wide, the font stays at
    // 70 and the caption is cut off.
    for (int stretch = inherited - 2; stretch >= kNarrowestStretch; stretch -= 2) {
        font.setStretch(stretch);
        button->setFont(font);
        if (CaptionWidth(button) <= button->width()) return;
    }
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QRect& geometry) {
    return Place(new QCheckBox(parent), name, geometry);
}

QRadioButton* MakeRadioButton(QWidget* parent, const char* name, const QRect& geometry) {
    return Place(new QRadioButton(parent), name, geometry);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry) {
    auto* button = Place(new QPushButton(parent), name, geometry);
    button->setAutoDefault(true);
    return button;
}

QComboBox* MakeList(QWidget* parent, const char* name, const QRect& geometry) {
    return Place(new QComboBox(parent), name, geometry);
}

TSpinEdit* MakeSpinEdit(QWidget* parent, const char* name, const QRect& geometry) {
    return Place(new TSpinEdit(parent), name, geometry);
}

QFrame* MakePanel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* panel = Place(new QFrame(parent), name, geometry);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    return panel;
}

QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, const QRect& geometry) {
    auto* memo = Place(new QPlainTextEdit(parent), name, geometry);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setTabChangesFocus(true);
    return memo;
}

QLabel* MakeRangeLabel(QWidget* parent, const char* name) {
    // The fixed place and size are the same for every range row, inside its own parent.
    auto* label = MakeLabel(parent, name, QRect(80, 8, 137, 19));
    label->setFont(RangeLabelFont());
    // Fitted after the bold font is set, so the size hint measures the signs and the 17 blanks in
    // that font.
    FitLabel(label, QStringLiteral("<=") + QString(17, QLatin1Char(' ')) + QStringLiteral("<="));
    return label;
}

}  // namespace unitbatch
