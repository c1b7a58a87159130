/*
 * Builds the group box at the top of the settings, each control at a fixed place: the file path
 * with its browse button, the list of the stat to change, and the rebalance switch. RetranslateUi
 * sets every text, so a language change renames the controls in place. Bind links the list and the
 * switch to their settings, and TabStops gives the focus order.
 */
#include "settings_header.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "control_placement.h"
#include "folder_icon.h"
#include "settings_binding.h"

namespace unitbatch {

SettingsHeader::SettingsHeader(QWidget* parent)
    : QGroupBox(parent),
      pathLabel_(MakeLabel(this, "Label1", {16, 24, 317, 13})),
      characteristicLabel_(MakeLabel(this, "Label2", {16, 80, 187, 13})),
      pathEdit_(Place(new QLineEdit(this), "Edit1", {16, 40, 345, 21})),
      browseButton_(MakeButton(this, "BitBtn1", {368, 40, 75, 25})),
      characteristicList_(MakeList(this, "ComboBox1", {16, 96, 345, 21})),
      rebalanceBox_(MakeCheckBox(this, "rebalanceBox", {16, 118, 345, 17})) {
    Place(this, "GroupBox1", {232, 8, 457, 137});
    browseButton_->setIcon(FolderIcon());
    browseButton_->setIconSize(QSize(14, 14));
    // The three items start blank and get their names in RetranslateUi, so renaming keeps their
    // number and order.
    characteristicList_->addItems({QString(), QString(), QString()});
    RetranslateUi();
}

void SettingsHeader::RetranslateUi() {
    setTitle(tr(" Файл и характеристика "));
    FitLabel(pathLabel_, tr("Полное имя файла для преобразования  (export_descr_unit.txt):"));
    FitLabel(characteristicLabel_, tr("Изменяемая характеристика юнита:"));
    FitText(browseButton_, tr("Обзор..."));
    characteristicList_->setItemText(0, tr("Боевой дух"));
    characteristicList_->setItemText(1, tr("Цена (кампания и пользовательская битва)"));
    characteristicList_->setItemText(2, tr("Скорость найма (ходов)"));
    FitText(rebalanceBox_, tr("Также изменять rebalance_statblock (Remastered)"));
}

void SettingsHeader::Bind(SettingsBinding& binding) {
    binding.Bind(characteristicList_, &ConversionSettings::characteristic);
    binding.Bind(rebalanceBox_, &ConversionSettings::changeRebalancedStats);
}

QList<QWidget*> SettingsHeader::TabStops() const {
    return {pathEdit_, browseButton_, characteristicList_, rebalanceBox_};
}

}  // namespace unitbatch
