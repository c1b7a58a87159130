#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;

namespace unitbatch {

class SettingsBinding;
class TSpinEdit;

// The page "Ещё условия": the filter's conditions beyond those of the page
// "Фильтр": classes, attributes and name patterns, one per line, and ranges
// over any stat of the catalogue that has no range of its own, each range a
// condition of its own. Each condition is greyed out until its own switch is
// on, and the whole page until the filter's switch on the page "Фильтр" is
// (FollowFilterSwitch).
class ConditionsPage : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kRangeRows = 3;

    explicit ConditionsPage(QWidget* parent);

    void Bind(SettingsBinding& binding);
    void RetranslateUi();
    // The page's conditions are usable only while `filterSwitch` is on.
    void FollowFilterSwitch(QCheckBox* filterSwitch);
    // The page's Tab stops, in order.
    QList<QWidget*> TabStops() const;

  private:
    // A condition over a list of words: its group, switch, label and lines.
    struct ListCondition {
        QGroupBox* group;
        QCheckBox* use;
        QLabel* label;
        QPlainTextEdit* lines;
    };
    static ListCondition MakeListCondition(QWidget* parent, int left, int width,
                                           const char* names[4]);
    struct RangeRow {
        QCheckBox* use;
        TSpinEdit* from;
        QLabel* lowerSign;
        QComboBox* stat;
        QLabel* upperSign;
        TSpinEdit* to;
    };
    static RangeRow MakeRangeRow(QWidget* parent, int top, int number);
    void LinkSwitches();

    ListCondition classes_;
    ListCondition attributes_;
    ListCondition names_;
    QGroupBox* rangeGroup_;
    std::array<RangeRow, kRangeRows> ranges_;
    QLabel* rangeNote_;
};

}  // namespace unitbatch
