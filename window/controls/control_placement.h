#pragma once

#include <QRect>
#include <QString>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace unitbatch {

class TSpinEdit;

// The window's controls are laid out in pixels, each at a fixed place in its
// parent, as the form has always been. These make a control, name it (its
// object name, by which tests and screen readers find it) and put it there.
// Texts, checks and values are set elsewhere: the pages set their texts, the
// settings binding the values.

template <typename Control>
Control* Place(Control* control, const char* name, const QRect& geometry) {
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const QRect& geometry);
// A label keeps its place and grows to fit its text (FitLabel), so that a
// fallback font wider than the intended one does not cut its caption off.
QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry);
void FitLabel(QLabel* label, const QString& text);
// Gives a button (a push button, a check box, a radio button) `text`, in a
// font narrowed as far as it must be, but no further than kNarrowestStretch,
// for the whole caption to show in the button's fixed width: fonts differ from
// system to system, and with the screen's scaling.
void FitText(QAbstractButton* button, const QString& text);
// The width the caption of `button` takes, with its picture and the style's
// margins around them.
int CaptionWidth(const QAbstractButton* button);
inline constexpr int kNarrowestStretch = 70;
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QRect& geometry);
QRadioButton* MakeRadioButton(QWidget* parent, const char* name, const QRect& geometry);
// Enter presses the button when it has the focus, as Space does.
QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry);
QComboBox* MakeList(QWidget* parent, const char* name, const QRect& geometry);
TSpinEdit* MakeSpinEdit(QWidget* parent, const char* name, const QRect& geometry);
// A raised panel without a caption.
QFrame* MakePanel(QWidget* parent, const char* name, const QRect& geometry);
// A multi-line edit that wraps long lines at its width and always shows its
// vertical scroll bar; Tab moves on to the next control.
QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, const QRect& geometry);
// The "<=   <=" label of a range row, in its own bold font; the row's check
// box lies over the blanks between the two signs.
QLabel* MakeRangeLabel(QWidget* parent, const char* name);

}  // namespace unitbatch
