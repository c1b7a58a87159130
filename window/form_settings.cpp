/*
 * Bridges the main form's controls and ConversionSettings. ReadSettings copies the switches, radio
 * buttons, spin boxes, lists and the factions memo into one settings value, and WatchSettings
 * connects each control ReadSettings reads to one callback, so the caller can read the settings
 * again after any change. A control added to one function and not the other would either be
 * ignored or change nothing that is watched.
 */
#include "form_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "spin_edit.h"
#include "typed_lines.h"
#include "unit1.h"
#include "units/stat_catalogue.h"

namespace unitbatch {

ConversionSettings ReadSettings(const TForm1& form) {
    ConversionSettings s;
    s.useFilter = form.CheckBox1->isChecked();
    // Only RadioButton5 is read, so any other state, including neither button checked, gives Any.
    s.match = form.RadioButton5->isChecked() ? FilterMatch::All : FilterMatch::Any;

    s.useCategoryFilter = form.CheckBox10->isChecked();
    s.categoryCavalry = form.CheckBox2->isChecked();
    s.categoryInfantry = form.CheckBox3->isChecked();
    s.categorySiege = form.CheckBox8->isChecked();
    s.categoryHandler = form.CheckBox9->isChecked();
    s.categoryShip = form.categoryShipBox_->isChecked();
    s.categoryNonCombatant = form.categoryNonCombatantBox_->isChecked();

    s.useFactionFilter = form.CheckBox4->isChecked();
    // Factions are the memo's typed lines, so a trailing line break adds no empty faction.
    s.factions = TypedLines(form.Memo1->toPlainText());

    s.useMoraleRange = form.CheckBox5->isChecked();
    // Values come from the spin boxes as they read their text; a text that reads as no number
    // gives 0.
    s.moraleFrom = form.SpinEdit1->Value();
    s.moraleTo = form.SpinEdit2->Value();

    s.useCostRange = form.CheckBox6->isChecked();
    s.costFrom = form.SpinEdit3->Value();
    s.costTo = form.SpinEdit4->Value();

    s.useTurnsRange = form.CheckBox7->isChecked();
    s.turnsFrom = form.SpinEdit5->Value();
    s.turnsTo = form.SpinEdit6->Value();

    // The list holds the catalogue in its order.
    const std::span<const CatalogueStat> catalogue = StatCatalogue();
    // With no selection currentIndex is -1, which the cast turns into a huge size_t, so the bound
    // check below rejects it and the defaults stay.
    const auto stat = static_cast<std::size_t>(form.ComboBox1->currentIndex());
    if (stat < catalogue.size()) {
        s.characteristic = catalogue[stat].characteristic;
        // Only a catalogue entry of kind Field supplies a keyword and a field; other kinds leave
        // s.field as it was.
        if (s.characteristic == Characteristic::Field) {
            s.field = StatField{std::string(catalogue[stat].keyword), catalogue[stat].field};
        }
    }
    s.changeRebalancedStats = form.CheckBox11->isChecked();

    // When neither RadioButton1 nor RadioButton3 is checked, the mode is Function.
    if (form.RadioButton1->isChecked()) {
        s.changeMode = ChangeMode::Absolute;
    } else if (form.RadioButton3->isChecked()) {
        s.changeMode = ChangeMode::Double;
    } else {
        s.changeMode = ChangeMode::Function;
    }
    s.absoluteValue = form.SpinEdit7->Value();
    // The list's order: multiply, divide, add, subtract.
    constexpr ChangeFunction kFunctions[] = {ChangeFunction::Multiply, ChangeFunction::Divide,
                                             ChangeFunction::Add, ChangeFunction::Subtract};
    const int function = form.ComboBox2->currentIndex();
    // An index outside 0..3, such as -1 with no selection, keeps the default function.
    if (function >= 0 && function < 4) s.function = kFunctions[function];
    s.wholePart = form.SpinEdit8->Value();
    s.tenths = form.SpinEdit9->Value();
    return s;
}

void WatchSettings(TForm1& form, const std::function<void()>& changed) {
    for (QCheckBox* box :
         {form.CheckBox1, form.CheckBox2, form.CheckBox3, form.CheckBox4, form.CheckBox5,
          form.CheckBox6, form.CheckBox7, form.CheckBox8, form.CheckBox9, form.CheckBox10,
          form.CheckBox11, form.categoryShipBox_, form.categoryNonCombatantBox_}) {
        QObject::connect(box, &QCheckBox::toggled, &form, changed);
    }
    // A radio button that gets checked: the one that loses its check says
    // nothing more.
    for (QRadioButton* radio : {form.RadioButton1, form.RadioButton2, form.RadioButton3,
                                form.RadioButton4, form.RadioButton5}) {
        // Only the newly checked button calls back, so switching within a group fires changed
        // once, not twice.
        QObject::connect(radio, &QRadioButton::toggled, &form, [changed](bool checked) {
            if (checked) changed();
        });
    }
    for (TSpinEdit* spin :
         {form.SpinEdit1, form.SpinEdit2, form.SpinEdit3, form.SpinEdit4, form.SpinEdit5,
          form.SpinEdit6, form.SpinEdit7, form.SpinEdit8, form.SpinEdit9}) {
        // TextChanged fires for every edit of the text, so changed may run while the settings stay
        // the same.
        QObject::connect(spin, &TSpinEdit::TextChanged, &form, changed);
    }
    for (QComboBox* list : {form.ComboBox1, form.ComboBox2}) {
        QObject::connect(list, &QComboBox::currentIndexChanged, &form, changed);
    }
    QObject::connect(form.Memo1, &QPlainTextEdit::textChanged, &form, changed);
}

}  // namespace unitbatch
