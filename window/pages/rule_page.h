#pragma once

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace unitbatch {

class SettingsBinding;
class TSpinEdit;

// The page "Функция изменения параметра": how a rule changes the
// characteristic. Set it to a value, change it by a function (multiply,
// divide, add, subtract) with a coefficient of whole part and tenths, or
// double it. Its object name is the seed's "TabSheet2".
class RulePage : public QWidget {
    Q_OBJECT

  public:
    explicit RulePage(QWidget* parent);

    void Bind(SettingsBinding& binding);
    void RetranslateUi();
    // The page's Tab stops, in order.
    QList<QWidget*> TabStops() const;

  private:
    QRadioButton* absoluteRadio_;
    TSpinEdit* absoluteValueEdit_;
    QGroupBox* functionGroup_;
    QLabel* wholePartLabel_;
    QLabel* tenthsLabel_;
    QComboBox* functionList_;
    TSpinEdit* wholePartEdit_;
    TSpinEdit* tenthsEdit_;
    QRadioButton* functionRadio_;
    QRadioButton* doubleRadio_;
};

}  // namespace unitbatch
