/*
 * Builds the group with the input file's path, its browse button, the list of characteristics and
 * the rebalanced-stats check box. The list holds one row per StatCatalogue entry, in catalogue
 * order. The constructor adds blank rows, RetranslateUi captions them, and Bind converts between a
 * row and a rule's characteristic and field by that same index. The path edit and browse button
 * are not bound here; other code reaches them through PathEdit and BrowseButton.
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
#include "stat_captions.h"
#include "units/stat_catalogue.h"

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
    // The seed's three, then every other stat of the catalogue.
    for (std::size_t i = 0; i < StatCatalogue().size(); ++i)
        characteristicList_->addItem(QString());
    RetranslateUi();
}

void SettingsHeader::RetranslateUi() {
    setTitle(tr(" Файл и характеристика "));
    FitLabel(pathLabel_, tr("Полное имя файла для преобразования  (export_descr_unit.txt):"));
    FitLabel(characteristicLabel_, tr("Изменяемая характеристика юнита:"));
    FitText(browseButton_, tr("Обзор..."));
    // Row i is captioned from catalogue[i], so the row count set in the constructor must equal the
    // catalogue's size.
    const auto catalogue = StatCatalogue();
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        characteristicList_->setItemText(static_cast<int>(i), StatCaption(catalogue[i]));
    }
    FitText(rebalanceBox_, tr("Также изменять rebalance_statblock (Remastered)"));
}

void SettingsHeader::Bind(SettingsBinding& binding) {
    binding.BindIndex(
        characteristicList_,
        [](const ConversionSettings& s) {
            const auto catalogue = StatCatalogue();
            for (std::size_t i = 0; i < catalogue.size(); ++i) {
                const CatalogueStat& stat = catalogue[i];
                if (stat.characteristic != s.characteristic) continue;
                if (stat.characteristic != Characteristic::Field ||
                    (stat.keyword == s.field.keyword && stat.field == s.field.field)) {
                    return static_cast<int>(i);
                }
            }
            return -1;  // a field outside the catalogue
        },
        [](ConversionSettings& s, int index) {
            const auto catalogue = StatCatalogue();
            // An index outside the catalogue, such as -1 when the list has no current row, leaves
            // the rule unchanged.
            if (index < 0 || static_cast<std::size_t>(index) >= catalogue.size()) return;
            const CatalogueStat& stat = catalogue[static_cast<std::size_t>(index)];
            s.characteristic = stat.characteristic;
            // Other characteristics get an empty StatField, so no keyword from an earlier Field
            // choice stays behind.
            s.field = stat.characteristic == Characteristic::Field
                          ? StatField{std::string(stat.keyword), stat.field}
                          : StatField{};
        });
    binding.Bind(rebalanceBox_, &ConversionSettings::changeRebalancedStats);
}

QList<QWidget*> SettingsHeader::TabStops() const {
    return {pathEdit_, browseButton_, characteristicList_, rebalanceBox_};
}

}  // namespace unitbatch
