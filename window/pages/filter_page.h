#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace unitbatch {

class SettingsBinding;
class TSpinEdit;

// The page "Фильтр": which units a rule changes. The filter's switch, how its
// conditions combine, and the conditions: categories, factions (with
// "Фракции из файла", which the window answers), and ranges of morale, cost
// and recruitment turns, each under a switch of its own. A switch that is off
// greys out what it governs; the settings stay as they are. The filter's
// switch says how the conditions combine. Its object name is the seed's
// "TabSheet1".
class FilterPage : public QWidget {
    Q_OBJECT

  public:
    explicit FilterPage(QWidget* parent);

    void Bind(SettingsBinding& binding);
    void RetranslateUi();
    // The page's Tab stops, in order.
    QList<QWidget*> TabStops() const;

    QCheckBox* FilterSwitch() const { return useFilterBox_; }
    QPushButton* FactionsFromFileButton() const { return factionsFileButton_; }
    // Puts `factions` in the faction list, one per line.
    void ShowFactions(const std::vector<std::string>& factions);

  private:
    // One range condition: lower bound <= characteristic <= upper bound.
    struct RangeRow {
        QFrame* panel;
        QLabel* signs;
        TSpinEdit* fromEdit;
        TSpinEdit* toEdit;
        QCheckBox* useBox;
    };
    static RangeRow MakeRangeRow(QWidget* parent, int top, const char* names[5], int boxWidth);
    // Controls under a switch are enabled only while it is on.
    void LinkSwitches();
    // The filter's switch in the words of the way its conditions combine.
    void ShowFilterCaption();

    QGroupBox* categoryGroup_;
    QCheckBox* cavalryBox_;
    QCheckBox* infantryBox_;
    QCheckBox* siegeBox_;
    QCheckBox* handlerBox_;
    QCheckBox* shipBox_;
    QCheckBox* nonCombatantBox_;
    QCheckBox* useCategoriesBox_;
    QGroupBox* factionGroup_;
    QLabel* factionsLabel_;
    QPlainTextEdit* factionsEdit_;
    QCheckBox* useFactionsBox_;
    QPushButton* factionsFileButton_;
    QGroupBox* rangeGroup_;
    RangeRow morale_;
    RangeRow cost_;
    RangeRow turns_;
    QCheckBox* useFilterBox_;
    QLabel* matchLabel_;
    QRadioButton* matchAnyRadio_;
    QRadioButton* matchAllRadio_;
};

}  // namespace unitbatch
