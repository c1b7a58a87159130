#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

class QCheckBox;
class QLabel;
class QMenu;
class QRadioButton;
class QStackedWidget;
class QTableView;

namespace unitbatch {

class FindingsModel;
class PreviewLinesModel;
class PreviewModel;
class UnitLinesFilter;

// What the preview shows, over its models: the summary, and one of three
// views, switched by radio buttons: "Юниты", the table of the file's units;
// "Строки", the lines the run rewrites, of the unit selected in the table
// (of every unit while none is) or, with "всех юнитов", of every unit; "Замечания", the findings,
// where Enter or a double click goes to the row of a finding's unit. The page "Предпросмотр" lays
// one out in the window's pixels; the preview's own window lets another one grow with it. Both show
// the same models, so they follow the same settings and sort together.
class PreviewView : public QWidget {
    Q_OBJECT

  public:
    enum class Layout { Page, Window };
    enum class Shown { Units, Lines, Findings };

    // Object names: the page's are "previewPanel" (this), "previewSummary",
    // "unitsViewRadio", "linesViewRadio", "findingsViewRadio", "allUnitsBox",
    // "previewViews" and in it "previewTable", "previewLines" and
    // "previewFindings"; the window's have `suffix` after them.
    PreviewView(PreviewModel* units, PreviewLinesModel* lines, FindingsModel* findings,
                Layout layout, const QString& suffix, QWidget* parent);

    void RetranslateUi();
    // The view's Tab stops, in order.
    QList<QWidget*> TabStops() const;

    void SetSummary(const QString& text, bool error);
    void Show(Shown shown);
    Shown Showing() const;
    // Shows the table with the row of the unit whose type line is `line`
    // selected and focused; false when no row has it.
    bool GoToUnit(std::uint64_t line);
    // The finding in row `row` of the findings' view: goes to its unit's row.
    void GoToFinding(int row);

    // The menu that sorts the table, as the keyboard opens it (the Menu key,
    // Shift+F10) on the table and the mouse on its header: the columns, and
    // up or down. The caller owns it.
    QMenu* CreateSortMenu();

    QLabel* Summary() const { return summary_; }
    QTableView* Table() const { return table_; }
    QTableView* LinesView() const { return linesView_; }
    QTableView* FindingsView() const { return findingsView_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void PlaceInPage();
    void LayOutInWindow();
    void ShowSortMenu(const QPoint& globalPosition);
    // The lines of the unit selected in the table, or of every unit.
    void FollowSelectedUnit();

    PreviewModel* units_;
    UnitLinesFilter* linesFilter_;
    QLabel* summary_;
    QRadioButton* unitsRadio_;
    QRadioButton* linesRadio_;
    QRadioButton* findingsRadio_;
    QCheckBox* allUnitsBox_;
    QStackedWidget* stack_;
    QTableView* table_;
    QTableView* linesView_;
    QTableView* findingsView_;
    // The window's columns are widened to their headers when first shown.
    bool widenOnShow_ = false;
};

}  // namespace unitbatch
