#pragma once

#include <QObject>
#include <initializer_list>

class QPlainTextEdit;
class QRadioButton;

namespace unitbatch {

// In a group of radio buttons every arrow key moves along the group: Left
// and Right act as Up and Down in a group whose buttons lie one above the
// other, Up and Down as Left and Right in one whose buttons lie side by side.
// Watches the buttons it is installed on.
class RadioGroupArrows : public QObject {
    Q_OBJECT

  public:
    enum class Layout { Column, Row };
    RadioGroupArrows(Layout layout, std::initializer_list<QRadioButton*> buttons);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Layout layout_;
};

// Ctrl+Tab types a tab into a multi-line edit whose Tab moves the focus on.
class CtrlTabTypesTab : public QObject {
    Q_OBJECT

  public:
    explicit CtrlTabTypesTab(QPlainTextEdit* edit);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPlainTextEdit* edit_;
};

}  // namespace unitbatch
