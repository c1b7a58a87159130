#include "form_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "spin_edit.h"
#include "typed_lines.h"
#include "unit1.h"

namespace unitbatch {

ConversionSettings ReadSettings(const TForm1& form) {
    ConversionSettings s;
    s.useFilter = form.CheckBox1->isChecked();
    s.match = form.RadioButton5->isChecked() ? FilterMatch::All : FilterMatch::Any;

    s.useCategoryFilter = form.CheckBox10->isChecked();
    s.categoryCavalry = form.CheckBox2->isChecked();
    s.categoryInfantry = form.CheckBox3->isChecked();
    s.categorySiege = form.CheckBox8->isChecked();
    s.categoryHandler = form.CheckBox9->isChecked();

    s.useFactionFilter = form.CheckBox4->isChecked();
    s.factions = TypedLines(form.Memo1->toPlainText());

    s.useMoraleRange = form.CheckBox5->isChecked();
    s.moraleFrom = form.SpinEdit1->Value();
    s.moraleTo = form.SpinEdit2->Value();

    s.useCostRange = form.CheckBox6->isChecked();
    s.costFrom = form.SpinEdit3->Value();
    s.costTo = form.SpinEdit4->Value();

    s.useTurnsRange = form.CheckBox7->isChecked();
    s.turnsFrom = form.SpinEdit5->Value();
    s.turnsTo = form.SpinEdit6->Value();

    s.characteristic = static_cast<Characteristic>(form.ComboBox1->currentIndex());
    s.changeRebalancedStats = form.CheckBox11->isChecked();

    if (form.RadioButton1->isChecked()) {
        s.changeMode = ChangeMode::Absolute;
    } else if (form.RadioButton3->isChecked()) {
        s.changeMode = ChangeMode::Double;
    } else {
        s.changeMode = ChangeMode::Function;
    }
    s.absoluteValue = form.SpinEdit7->Value();
    s.function = static_cast<ChangeFunction>(form.ComboBox2->currentIndex());
    s.wholePart = form.SpinEdit8->Value();
    s.tenths = form.SpinEdit9->Value();
    return s;
}

}  // namespace unitbatch
