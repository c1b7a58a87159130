/*
 * Builds the filter page at fixed pixel positions, most controls keeping the seed's object names,
 * and wires its switches. The constructor creates the children in an order that sets their
 * stacking, links each switch to the controls it governs and fills the texts; RetranslateUi
 * refills them after a language change. The filter switch's caption follows the match radios. Bind
 * passes every control and its settings member to a SettingsBinding, and ShowFactions lets the
 * window replace the faction list's text.
 */
#include "filter_page.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <initializer_list>
#include <vector>

#include "control_placement.h"
#include "key_routing.h"
#include "settings_binding.h"
#include "spin_edit.h"
#include "switch_link.h"
#include "typed_lines.h"

namespace unitbatch {
namespace {

// Object names of a range row, in MakeRangeRow's order: panel, signs label, from edit, to edit,
// switch.
const char* kMoraleNames[5] = {"Panel1", "Label7", "SpinEdit1", "SpinEdit2", "CheckBox5"};
const char* kCostNames[5] = {"Panel2", "Label8", "SpinEdit3", "SpinEdit4", "CheckBox6"};
const char* kTurnsNames[5] = {"Panel3", "Label9", "SpinEdit5", "SpinEdit6", "CheckBox7"};

}  // namespace

FilterPage::RangeRow FilterPage::MakeRangeRow(QWidget* parent, int top, const char* names[5],
                                              int boxWidth) {
    RangeRow row{};
    // Inside the 297-pixel panel the from edit sits at x 8 and the to edit at x 232, with the
    // switch between them at x 109, its width given per row.
    row.panel = MakePanel(parent, names[0], {8, top, 297, 41});
    // Created in this order on purpose: the check box lies over the label.
    row.signs = MakeRangeLabel(row.panel, names[1]);
    row.fromEdit = MakeSpinEdit(row.panel, names[2], {8, 8, 57, 22});
    row.toEdit = MakeSpinEdit(row.panel, names[3], {232, 8, 57, 22});
    row.useBox = MakeCheckBox(row.panel, names[4], {109, 10, boxWidth, 17});
    return row;
}

// Created in the seed's order: a later sibling lies above an earlier one.
FilterPage::FilterPage(QWidget* parent)
    : QWidget(parent),
      categoryGroup_(MakeGroupBox(this, "GroupBox2", {8, 48, 321, 97})),
      cavalryBox_(MakeCheckBox(categoryGroup_, "CheckBox2", {16, 48, 97, 17})),
      infantryBox_(MakeCheckBox(categoryGroup_, "CheckBox3", {16, 72, 97, 17})),
      siegeBox_(MakeCheckBox(categoryGroup_, "CheckBox8", {128, 48, 97, 17})),
      handlerBox_(MakeCheckBox(categoryGroup_, "CheckBox9", {128, 72, 97, 17})),
      shipBox_(MakeCheckBox(categoryGroup_, "categoryShipBox", {226, 48, 92, 17})),
      nonCombatantBox_(MakeCheckBox(categoryGroup_, "categoryNonCombatantBox", {226, 72, 92, 17})),
      useCategoriesBox_(MakeCheckBox(categoryGroup_, "CheckBox10", {16, 24, 217, 17})),
      factionGroup_(MakeGroupBox(this, "GroupBox3", {336, 48, 329, 273})),
      factionsLabel_(MakeLabel(factionGroup_, "Label3", {8, 56, 270, 13})),
      // Ends 8 pixels above the box's bottom edge, so that its last line and
      // its scroll bar's lower arrow can be seen.
      factionsEdit_(MakeMemo(factionGroup_, "Memo1", {8, 80, 313, 185})),
      useFactionsBox_(MakeCheckBox(factionGroup_, "CheckBox4", {8, 24, 225, 17})),
      factionsFileButton_(MakeButton(factionGroup_, "factionsFromFileButton", {212, 20, 109, 25})),
      rangeGroup_(MakeGroupBox(this, "GroupBox4", {8, 152, 321, 169})),
      morale_(MakeRangeRow(rangeGroup_, 24, kMoraleNames, 76)),
      cost_(MakeRangeRow(rangeGroup_, 72, kCostNames, 60)),
      turns_(MakeRangeRow(rangeGroup_, 120, kTurnsNames, 84)),
      useFilterBox_(MakeCheckBox(this, "CheckBox1", {8, 16, 593, 17})),
      matchLabel_(MakeLabel(this, "matchLabel", {25, 33, 180, 13})),
      matchAnyRadio_(MakeRadioButton(this, "matchAnyRadio", {236, 31, 121, 17})),
      matchAllRadio_(MakeRadioButton(this, "matchAllRadio", {364, 31, 121, 17})) {
    setObjectName(QStringLiteral("TabSheet1"));
    new CtrlTabTypesTab(factionsEdit_);
    new RadioGroupArrows(RadioGroupArrows::Layout::Row, {matchAnyRadio_, matchAllRadio_});
    // Connecting only the All radio is enough: the caption depends only on whether All is checked,
    // and the two radios are auto-exclusive siblings, so any change of choice toggles All.
    connect(matchAllRadio_, &QRadioButton::toggled, this, &FilterPage::ShowFilterCaption);
    LinkSwitches();
    // This also sets the filter switch's first caption, since no toggle has happened yet.
    RetranslateUi();
}

void FilterPage::RetranslateUi() {
    categoryGroup_->setTitle(tr(" По категории "));
    // The category names are the file's own words.
    FitText(cavalryBox_, QStringLiteral("Cavalry"));
    FitText(infantryBox_, QStringLiteral("Infantry"));
    FitText(siegeBox_, QStringLiteral("Siege"));
    FitText(handlerBox_, QStringLiteral("Handler"));
    FitText(shipBox_, QStringLiteral("Ship"));
    FitText(nonCombatantBox_, QStringLiteral("Non_combatant"));
    FitText(useCategoriesBox_, tr("Использовать фильтр по категории"));
    factionGroup_->setTitle(tr(" По фракциям "));
    FitLabel(factionsLabel_, tr("Фракции, на которые распространяется изменение:"));
    FitText(useFactionsBox_, tr("Использовать фильтр по фракциям"));
    FitText(factionsFileButton_, tr("Фракции из файла"));
    factionsFileButton_->setToolTip(
        tr("Заменить список фракциями из строк ownership файла, в порядке файла"));
    rangeGroup_->setTitle(tr(" По изменяемому параметру "));
    FitText(morale_.useBox, tr("Боевой дух"));
    FitText(cost_.useBox, tr("Цена"));
    FitText(turns_.useBox, tr("Ходы найма"));
    // The filter switch's caption depends on the radios, so it is rebuilt here in the current
    // language.
    ShowFilterCaption();
    FitLabel(matchLabel_, tr("Юнит проходит, если удовлетворяет:"));
    FitText(matchAnyRadio_, tr("любому условию"));
    FitText(matchAllRadio_, tr("всем условиям"));
}

void FilterPage::ShowFilterCaption() {
    // While neither radio is checked, the wording for one condition shows.
    FitText(useFilterBox_, matchAllRadio_->isChecked()
                               ? tr("Использовать фильтр (изменения затронут только юниты, "
                                    "удовлетворяющие всем условиям фильтрации)")
                               : tr("Использовать фильтр (изменения затронут только юниты, "
                                    "удовлетворяющие одному условию фильтрации)"));
}

void FilterPage::ShowFactions(const std::vector<std::string>& factions) {
    // setPlainText replaces the edit's whole contents and clears its undo history.
    factionsEdit_->setPlainText(LinesText(factions));
}

void FilterPage::Bind(SettingsBinding& binding) {
    binding.Bind(useFilterBox_, &ConversionSettings::useFilter);
    // Each radio is paired with the FilterMatch value it stands for.
    binding.Bind({{matchAnyRadio_, FilterMatch::Any}, {matchAllRadio_, FilterMatch::All}},
                 &ConversionSettings::match);
    binding.Bind(useCategoriesBox_, &ConversionSettings::useCategoryFilter);
    binding.Bind(cavalryBox_, &ConversionSettings::categoryCavalry);
    binding.Bind(infantryBox_, &ConversionSettings::categoryInfantry);
    binding.Bind(siegeBox_, &ConversionSettings::categorySiege);
    binding.Bind(handlerBox_, &ConversionSettings::categoryHandler);
    binding.Bind(shipBox_, &ConversionSettings::categoryShip);
    binding.Bind(nonCombatantBox_, &ConversionSettings::categoryNonCombatant);
    binding.Bind(useFactionsBox_, &ConversionSettings::useFactionFilter);
    binding.Bind(factionsEdit_, &ConversionSettings::factions);
    binding.Bind(morale_.useBox, &ConversionSettings::useMoraleRange);
    binding.Bind(morale_.fromEdit, &ConversionSettings::moraleFrom);
    binding.Bind(morale_.toEdit, &ConversionSettings::moraleTo);
    binding.Bind(cost_.useBox, &ConversionSettings::useCostRange);
    binding.Bind(cost_.fromEdit, &ConversionSettings::costFrom);
    binding.Bind(cost_.toEdit, &ConversionSettings::costTo);
    binding.Bind(turns_.useBox, &ConversionSettings::useTurnsRange);
    binding.Bind(turns_.fromEdit, &ConversionSettings::turnsFrom);
    binding.Bind(turns_.toEdit, &ConversionSettings::turnsTo);
}

void FilterPage::LinkSwitches() {
    // Qt disables the children of a disabled widget, so a condition is usable only while both its
    // own switch and this one are on. Re-enabling a group leaves children that their own switch
    // disabled still greyed.
    LinkSwitch(
        this, useFilterBox_,
        {categoryGroup_, factionGroup_, rangeGroup_, matchLabel_, matchAnyRadio_, matchAllRadio_});
    // The category switch governs the six boxes but not itself, though it lies in the same group.
    LinkSwitch(this, useCategoriesBox_,
               {cavalryBox_, infantryBox_, siegeBox_, handlerBox_, shipBox_, nonCombatantBox_});
    // The faction list and its file button are greyed together; the label stays enabled.
    LinkSwitch(this, useFactionsBox_, {factionsEdit_, factionsFileButton_});
    // Only the bounds follow a range switch; the panel and its signs label stay enabled.
    for (const RangeRow* row : {&morale_, &cost_, &turns_}) {
        LinkSwitch(this, row->useBox, {row->fromEdit, row->toEdit});
    }
}

QList<QWidget*> FilterPage::TabStops() const {
    // Goes group by group through the controls, the filter switch and radios at the top of the
    // page coming last. In each range row the switch comes after both bounds, though it sits
    // between them.
    return {cavalryBox_,     infantryBox_,        siegeBox_,         handlerBox_,
            shipBox_,        nonCombatantBox_,    useCategoriesBox_, factionsEdit_,
            useFactionsBox_, factionsFileButton_, morale_.fromEdit,  morale_.toEdit,
            morale_.useBox,  cost_.fromEdit,      cost_.toEdit,      cost_.useBox,
            turns_.fromEdit, turns_.toEdit,       turns_.useBox,     useFilterBox_,
            matchAnyRadio_,  matchAllRadio_};
}

}  // namespace unitbatch
