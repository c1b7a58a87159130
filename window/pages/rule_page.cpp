/*
 * Builds the page for how a rule changes its characteristic: three radio buttons choose between
 * setting a value, changing it by a function, or doubling it. A value edit sits beside the first
 * button, and a group box holds the function list and the whole-part and tenths edits. The
 * constructor creates the controls and then fills their texts through RetranslateUi, which also
 * runs when the language changes. Bind ties each control to a ConversionSettings field through
 * SettingsBinding, and TabStops gives the keyboard order, which differs from the creation order.
 */
#include "rule_page.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "control_placement.h"
#include "key_routing.h"
#include "settings_binding.h"
#include "spin_edit.h"

namespace unitbatch {

// Created in the seed's order: a later sibling lies above an earlier one.
RulePage::RulePage(QWidget* parent)
    : QWidget(parent),
      absoluteRadio_(MakeRadioButton(this, "RadioButton1", {16, 16, 265, 17})),
      absoluteValueEdit_(MakeSpinEdit(this, "SpinEdit7", {302, 12, 121, 22})),
      functionGroup_(MakeGroupBox(this, "GroupBox5", {16, 48, 641, 105})),
      wholePartLabel_(MakeLabel(functionGroup_, "Label4", {400, 24, 33, 13})),
      tenthsLabel_(MakeLabel(functionGroup_, "Label5", {480, 24, 45, 13})),
      functionList_(MakeList(functionGroup_, "ComboBox2", {16, 40, 377, 21})),
      wholePartEdit_(MakeSpinEdit(functionGroup_, "SpinEdit8", {400, 40, 65, 22})),
      tenthsEdit_(MakeSpinEdit(functionGroup_, "SpinEdit9", {480, 40, 57, 22})),
      functionRadio_(MakeRadioButton(this, "RadioButton2", {16, 46, 145, 17})),
      doubleRadio_(MakeRadioButton(this, "RadioButton3", {16, 168, 113, 17})) {
    setObjectName(QStringLiteral("TabSheet2"));
    // The blank caption leaves a gap in the frame line, where the function's
    // radio button sits on a background of its own.
    functionGroup_->setTitle(QString(46, QLatin1Char(' ')));
    functionRadio_->setAutoFillBackground(true);
    // Four empty rows give RetranslateUi rows 0 to 3 to caption; their order must match the
    // ChangeFunction list in Bind.
    functionList_->addItems({QString(), QString(), QString(), QString()});
    // The radios are listed top to bottom, at heights 16, 46 and 168, as they appear on the page.
    new RadioGroupArrows(RadioGroupArrows::Layout::Column,
                         {absoluteRadio_, functionRadio_, doubleRadio_});
    RetranslateUi();
}

void RulePage::RetranslateUi() {
    FitText(absoluteRadio_, tr("Изменить значение на (абсолютное значение)"));
    FitLabel(wholePartLabel_, tr("Целых"));
    FitLabel(tenthsLabel_, tr("Десятых"));
    functionList_->setItemText(0, tr("Умножить на коэффицент (с округлением)"));
    functionList_->setItemText(1, tr("Разделить на коэффицент (с округлением)"));
    functionList_->setItemText(2, tr("Прибавить значение"));
    functionList_->setItemText(3, tr("Отнять значение"));
    FitText(functionRadio_, tr("Изменить по функции:"));
    FitText(doubleRadio_, tr("Увеличить вдвое"));
}

void RulePage::Bind(SettingsBinding& binding) {
    binding.Bind({{absoluteRadio_, ChangeMode::Absolute},
                  {functionRadio_, ChangeMode::Function},
                  {doubleRadio_, ChangeMode::Double}},
                 &ConversionSettings::changeMode);
    binding.Bind(absoluteValueEdit_, &ConversionSettings::absoluteValue);
    // Row i maps to the i-th value here: row 2, captioned "Прибавить значение", stands for
    // ChangeFunction::Add.
    binding.Bind(functionList_, &ConversionSettings::function,
                 {ChangeFunction::Multiply, ChangeFunction::Divide, ChangeFunction::Add,
                  ChangeFunction::Subtract});
    binding.Bind(wholePartEdit_, &ConversionSettings::wholePart);
    binding.Bind(tenthsEdit_, &ConversionSettings::tenths);
}

// The value edit comes right after its own radio button here, although it is created before the
// group's controls.
QList<QWidget*> RulePage::TabStops() const {
    return {absoluteRadio_, absoluteValueEdit_, functionRadio_, functionList_,
            wholePartEdit_, tenthsEdit_,        doubleRadio_};
}

}  // namespace unitbatch
