#pragma once

#include <QWidget>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

namespace unitbatch {

class SettingsBinding;
class TSpinEdit;

// The page "Фильтр": which units a rule changes. The filter's switch, how its
// conditions combine, and the conditions: categories, factions, and ranges
// of morale, cost and recruitment turns, each under a switch of its own.
// A switch that is off greys out what it governs; the settings stay as they
// are. Its object name is the seed's "TabSheet1".
class FilterPage : public QWidget {
    Q_OBJECT

  public:
    explicit FilterPage(QWidget* parent);

    void Bind(SettingsBinding& binding);
    void RetranslateUi();
    // The page's Tab stops, in order.
    QList<QWidget*> TabStops() const;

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
