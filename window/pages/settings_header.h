#pragma once

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace unitbatch {

class SettingsBinding;

// The group above the pages, " Файл и характеристика ": the input file's
// path with its browse button, the characteristic to change and whether the
// rebalanced stats change too. Its object name is the seed's "GroupBox1".
class SettingsHeader : public QGroupBox {
    Q_OBJECT

  public:
    explicit SettingsHeader(QWidget* parent);

    // Binds the characteristic and the rebalanced-stats switch.
    void Bind(SettingsBinding& binding);
    void RetranslateUi();

    QLineEdit* PathEdit() const { return pathEdit_; }
    QPushButton* BrowseButton() const { return browseButton_; }
    // The header's Tab stops, in order.
    QList<QWidget*> TabStops() const;

  private:
    QLabel* pathLabel_;
    QLabel* characteristicLabel_;
    QLineEdit* pathEdit_;
    QPushButton* browseButton_;
    QComboBox* characteristicList_;
    QCheckBox* rebalanceBox_;
};

}  // namespace unitbatch
