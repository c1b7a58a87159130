/*
 * Builds the page of extra filter conditions at fixed pixel positions: three list conditions side
 * by side, each a group with a switch, a label and a multi-line edit, and below them a group of
 * three range rows over catalogue stats. The constructor creates the controls, links each switch
 * to what it enables and fills the texts. RetranslateUi can run again later to rewrite the
 * captions and the stat lists' item texts in place. Bind hands every control and its settings
 * member to a SettingsBinding, the range rows together with the stats in the same catalogue order
 * that fills the combo boxes.
 */
#include "conditions_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <initializer_list>
#include <vector>

#include "control_placement.h"
#include "key_routing.h"
#include "settings_binding.h"
#include "spin_edit.h"
#include "stat_captions.h"
#include "switch_link.h"
#include "units/stat_catalogue.h"
#include "window_fonts.h"

namespace unitbatch {
namespace {

// Object names of a list condition, in MakeListCondition's order: group, switch, label, edit.
const char* kClassNames[4] = {"classGroup", "classFilterBox", "classesLabel", "classesEdit"};
const char* kAttributeNames[4] = {"attributeGroup", "attributeFilterBox", "attributesLabel",
                                  "attributesEdit"};
const char* kNameNames[4] = {"nameGroup", "nameFilterBox", "namePatternsLabel", "namePatternsEdit"};

// The stats a range row offers: the catalogue's fields (the seed's three
// have ranges of their own on the page "Фильтр").
std::vector<const CatalogueStat*> RangeStats() {
    // Keeps catalogue order. Item i of every stat list is entry i of this vector, both in
    // RetranslateUi and in Bind, so the order must not differ between calls.
    std::vector<const CatalogueStat*> stats;
    for (const CatalogueStat& stat : StatCatalogue()) {
        if (stat.characteristic == Characteristic::Field) stats.push_back(&stat);
    }
    return stats;
}

// A sign showing "<=" in the range label font, placed beside one bound of a range row.
QLabel* MakeSign(QWidget* parent, const QString& name, int left, int top) {
    auto* sign = MakeLabel(parent, qPrintable(name), {left, top, 22, 19});
    sign->setFont(RangeLabelFont());
    FitLabel(sign, QStringLiteral("<="));
    return sign;
}

}  // namespace

ConditionsPage::ListCondition ConditionsPage::MakeListCondition(QWidget* parent, int left,
                                                                int width, const char* names[4]) {
    ListCondition condition{};
    // The inner controls take their width from the group's and keep 8 pixels on each side (width -
    // 16).
    condition.group = MakeGroupBox(parent, names[0], {left, 8, width, 153});
    condition.use = MakeCheckBox(condition.group, names[1], {8, 22, width - 16, 17});
    condition.label = MakeLabel(condition.group, names[2], {8, 42, width - 16, 13});
    condition.lines = MakeMemo(condition.group, names[3], {8, 58, width - 16, 87});
    // The buddy lets the label's shortcut move focus to the edit.
    condition.label->setBuddy(condition.lines);
    new CtrlTabTypesTab(condition.lines);
    return condition;
}

ConditionsPage::RangeRow ConditionsPage::MakeRangeRow(QWidget* parent, int top, int number) {
    const QString n = QString::number(number);
    RangeRow row{};
    // The row number makes each row's object names distinct, e.g. "statRangeBox2".
    row.use = MakeCheckBox(parent, qPrintable("statRangeBox" + n), {16, top + 2, 110, 17});
    row.from = MakeSpinEdit(parent, qPrintable("statRangeFromEdit" + n), {134, top, 57, 22});
    row.lowerSign = MakeSign(parent, "statRangeLowerSign" + n, 197, top + 1);
    row.stat = MakeList(parent, qPrintable("statRangeList" + n), {225, top, 300, 22});
    row.upperSign = MakeSign(parent, "statRangeUpperSign" + n, 531, top + 1);
    row.to = MakeSpinEdit(parent, qPrintable("statRangeToEdit" + n), {559, top, 57, 22});
    // Items are added blank, one per range stat. Their texts come from RetranslateUi, whose
    // setItemText rewrites them after a language change and leaves the chosen index as it is.
    for (std::size_t i = 0; i < RangeStats().size(); ++i) row.stat->addItem(QString());
    // The bounds of a range the engine starts with.
    row.from->SetValue(StatRange{}.from);
    row.to->SetValue(StatRange{}.to);
    return row;
}

ConditionsPage::ConditionsPage(QWidget* parent)
    : QWidget(parent),
      classes_(MakeListCondition(this, 8, 213, kClassNames)),
      attributes_(MakeListCondition(this, 229, 213, kAttributeNames)),
      names_(MakeListCondition(this, 450, 215, kNameNames)),
      rangeGroup_(MakeGroupBox(this, "statRangeGroup", {8, 168, 657, 153})),
      ranges_{MakeRangeRow(rangeGroup_, 24, 1), MakeRangeRow(rangeGroup_, 58, 2),
              MakeRangeRow(rangeGroup_, 92, 3)},
      rangeNote_(MakeLabel(rangeGroup_, "statRangeNote", {16, 126, 625, 13})) {
    setObjectName(QStringLiteral("conditionsPage"));
    LinkSwitches();
    RetranslateUi();
}

void ConditionsPage::RetranslateUi() {
    classes_.group->setTitle(tr(" По классу "));
    FitText(classes_.use, tr("Использовать фильтр по классу"));
    FitLabel(classes_.label, tr("Классы, по одному в строке:"));
    classes_.lines->setToolTip(
        tr("Значение строки class: light, heavy, skirmish, spearmen, missile"));
    attributes_.group->setTitle(tr(" По атрибутам "));
    FitText(attributes_.use, tr("Использовать фильтр по атрибутам"));
    FitLabel(attributes_.label, tr("Атрибуты, по одному в строке:"));
    attributes_.lines->setToolTip(
        tr("Юнит проходит, если в его строке attributes есть хотя бы один из них"));
    names_.group->setTitle(tr(" По имени юнита "));
    FitText(names_.use, tr("Использовать фильтр по имени"));
    FitLabel(names_.label, tr("Образцы имён, по одному в строке:"));
    names_.lines->setToolTip(
        tr("Имя из строки type; * — любые символы, ? — один символ, регистр не важен"));
    rangeGroup_->setTitle(tr(" По характеристике из списка "));
    // Fetched once and applied to every row, so all three lists show the same stats at the same
    // indexes.
    const std::vector<const CatalogueStat*> stats = RangeStats();
    for (const RangeRow& row : ranges_) {
        FitText(row.use, tr("Использовать"));
        for (std::size_t i = 0; i < stats.size(); ++i) {
            row.stat->setItemText(static_cast<int>(i), StatCaption(*stats[i]));
        }
        row.stat->setAccessibleName(tr("Характеристика диапазона"));
        row.from->setAccessibleName(tr("От"));
        row.to->setAccessibleName(tr("До"));
    }
    FitLabel(rangeNote_, tr("Каждый диапазон — отдельное условие фильтра"));
}

void ConditionsPage::Bind(SettingsBinding& binding) {
    binding.Bind(classes_.use, &ConversionSettings::useClassFilter);
    binding.Bind(classes_.lines, &ConversionSettings::classes);
    binding.Bind(attributes_.use, &ConversionSettings::useAttributeFilter);
    binding.Bind(attributes_.lines, &ConversionSettings::attributes);
    binding.Bind(names_.use, &ConversionSettings::useNameFilter);
    binding.Bind(names_.lines, &ConversionSettings::namePatterns);
    std::vector<SettingsBinding::RangeRow> rows;
    // The rows go over in the page's order, each with its switch, stat list and both bounds.
    for (const RangeRow& row : ranges_) rows.push_back({row.use, row.stat, row.from, row.to});
    std::vector<StatField> stats;
    // Each stat goes over as its keyword and field, in the order of the list items.
    for (const CatalogueStat* stat : RangeStats()) {
        stats.push_back({std::string(stat->keyword), stat->field});
    }
    binding.BindRanges(std::move(rows), std::move(stats));
}

void ConditionsPage::LinkSwitches() {
    for (const ListCondition* condition : {&classes_, &attributes_, &names_}) {
        // Only the edit follows a condition's switch; its label and group are not linked here.
        LinkSwitch(this, condition->use, {condition->lines});
    }
    // The two "<=" signs are not linked and stay enabled.
    for (const RangeRow& row : ranges_) LinkSwitch(this, row.use, {row.from, row.stat, row.to});
}

void ConditionsPage::FollowFilterSwitch(QCheckBox* filterSwitch) {
    // Enables or disables the four groups as wholes, following a switch that lives on another
    // page.
    const auto follow = [this](bool checked) {
        for (QGroupBox* group : {classes_.group, attributes_.group, names_.group, rangeGroup_}) {
            group->setEnabled(checked);
        }
    };
    connect(filterSwitch, &QCheckBox::toggled, this, follow);
    // Matches the current state at once, since toggled fires only when the state changes.
    follow(filterSwitch->isChecked());
}

QList<QWidget*> ConditionsPage::TabStops() const {
    QList<QWidget*> stops;
    for (const ListCondition* condition : {&classes_, &attributes_, &names_}) {
        // Groups, labels and signs get no Tab stop. Within a range row the order is switch, from,
        // stat, to, which is the row's left-to-right layout.
        stops << condition->use << condition->lines;
    }
    for (const RangeRow& row : ranges_) stops << row.use << row.from << row.stat << row.to;
    return stops;
}

}  // namespace unitbatch
