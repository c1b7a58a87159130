/*
 * Builds the preview panel: a summary label above three radio buttons that switch a stacked widget
 * between a table of units, a filtered table of rewritten lines and a table of findings. The
 * current row of the units table narrows the lines filter to that unit, unless the all-units box
 * is checked. Enter or a double click on a finding selects its unit's row through GoToUnit. The
 * panel is either placed at fixed pixels or laid out in boxes; only the box layout widens columns
 * to their headers on first show. Sorting goes through the units model from the header or a sort
 * menu, and the header's indicator follows the model when the other view sorts it.
 */
#include "preview_view.h"

#include <QActionGroup>
#include <QBoxLayout>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <memory>
#include <optional>

#include "control_placement.h"
#include "findings_model.h"
#include "key_routing.h"
#include "marked_text_delegate.h"
#include "preview_lines_model.h"
#include "preview_model.h"
#include "unit_lines_filter.h"

namespace unitbatch {
namespace {

// The table's columns, in pixels: the last one takes the rest.
constexpr int kColumnWidths[kPreviewColumns] = {70, 98, 62, 80, 48, 44, 48, 40, 50, 90};

// A read-only view of rows that Tab leaves, its rows of one height, so that
// a hundred thousand of them cost no more than those on screen.
QTableView* MakeRowsView(QWidget* parent, const QString& name) {
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false);
    view->setWordWrap(false);
    view->setAlternatingRowColors(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is the font's height plus 4 pixels, e.g. 20 for a 16-pixel font. With the Fixed
    // mode above, the view never measures a row's contents.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

// Widens the columns of `view` whose header does not fit them: the window's
// font may be larger than the page's, for which the widths are set. The
// column sorted by also gets the room of the sort indicator, which the style
// makes as wide as the header is high.
void WidenToHeaders(QTableView* view) {
    QHeaderView* header = view->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // With no indicator shown, -1 matches no column, so no column gets the extra room.
    const int sorted = header->isSortIndicatorShown() ? header->sortIndicatorSection() : -1;
    for (int column = 0; column < header->count(); ++column) {
        int text = 0;
        // A header may span lines, so its widest line sets the width.
        const QStringList lines =
            view->model()->headerData(column, Qt::Horizontal).toString().split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            text = std::max(text, header->fontMetrics().horizontalAdvance(line));
        }
        // For example, a 60-pixel text with a 4-pixel margin wants 72; if it is the sorted column
        // with a 24-pixel-high header, it wants 72 + 24 + 4 = 100.
        int wanted = text + 3 * margin;
        if (column == sorted) wanted += header->sizeHint().height() + margin;
        // Never narrows: a column already wider than it needs keeps its width.
        header->resizeSection(column, std::max(header->sectionSize(column), wanted));
    }
}

// Modifiers must match exactly, so Ctrl+Shift+F10 or Shift+Menu do not open the menu.
bool IsContextMenuKey(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier) ||
           (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
}

}  // namespace

PreviewView::PreviewView(PreviewModel* units, PreviewLinesModel* lines, FindingsModel* findings,
                         Layout layout, const QString& suffix, QWidget* parent)
    : QWidget(parent),
      units_(units),
      linesFilter_(new UnitLinesFilter(PreviewLinesModel::kUnitLineRole, this)),
      summary_(new QLabel(this)),
      unitsRadio_(new QRadioButton(this)),
      linesRadio_(new QRadioButton(this)),
      findingsRadio_(new QRadioButton(this)),
      allUnitsBox_(new QCheckBox(this)),
      stack_(new QStackedWidget(this)),
      table_(MakeRowsView(stack_, QStringLiteral("previewTable") + suffix)),
      linesView_(MakeRowsView(stack_, QStringLiteral("previewLines") + suffix)),
      findingsView_(MakeRowsView(stack_, QStringLiteral("previewFindings") + suffix)) {
    setObjectName(QStringLiteral("previewPanel") + suffix);
    stack_->setObjectName(QStringLiteral("previewViews") + suffix);
    summary_->setObjectName(QStringLiteral("previewSummary") + suffix);
    unitsRadio_->setObjectName(QStringLiteral("unitsViewRadio") + suffix);
    linesRadio_->setObjectName(QStringLiteral("linesViewRadio") + suffix);
    findingsRadio_->setObjectName(QStringLiteral("findingsViewRadio") + suffix);
    allUnitsBox_->setObjectName(QStringLiteral("allUnitsBox") + suffix);
    summary_->setWordWrap(true);
    summary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    summary_->setTextFormat(Qt::PlainText);
    // The views go in the order of Shown's values, so static_cast<int>(Shown) is the page's index
    // in the toggled handler below.
    stack_->addWidget(table_);
    stack_->addWidget(linesView_);
    stack_->addWidget(findingsView_);
    unitsRadio_->setChecked(true);
    new RadioGroupArrows(RadioGroupArrows::Layout::Row, {unitsRadio_, linesRadio_, findingsRadio_});

    table_->setModel(units);
    QHeaderView* header = table_->horizontalHeader();
    for (int column = 0; column < kPreviewColumns; ++column) {
        header->resizeSection(column, kColumnWidths[column]);
    }
    // File order first; a click on a column's header sorts by it.
    header->setSortIndicator(units->Sort().column, units->Sort().order);
    table_->setSortingEnabled(true);
    // The sort menu: the keyboard's context menu keys on the table, the right
    // mouse button on its header.
    table_->installEventFilter(this);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this,
            [this, header](const QPoint& at) { ShowSortMenu(header->mapToGlobal(at)); });
    // The other view sorts the same model: this one's header follows.
    connect(units, &QAbstractItemModel::layoutChanged, this, [this, header] {
        // Blocking the header's signals keeps sortIndicatorChanged from reaching the table, which
        // would sort the model again, and from reaching the widening connection made in showEvent.
        const QSignalBlocker quiet(header);
        header->setSortIndicator(units_->Sort().column, units_->Sort().order);
    });
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PreviewView::FollowSelectedUnit);
    // After a reset the current index may be gone; FollowSelectedUnit then shows the lines of
    // every unit.
    connect(units, &QAbstractItemModel::modelReset, this, &PreviewView::FollowSelectedUnit);

    // The filter picks lines by the value each row gives for kUnitLineRole.
    linesFilter_->setSourceModel(lines);
    linesView_->setModel(linesFilter_);
    // One delegate, owned by this panel, serves both text columns.
    auto* marked = new MarkedTextDelegate(PreviewLinesModel::kChangedRole, this);
    linesView_->setItemDelegateForColumn(PreviewLinesModel::Before, marked);
    linesView_->setItemDelegateForColumn(PreviewLinesModel::After, marked);
    linesView_->horizontalHeader()->resizeSection(PreviewLinesModel::Line, 56);
    linesView_->horizontalHeader()->resizeSection(PreviewLinesModel::Before, 290);

    findingsView_->setModel(findings);
    findingsView_->horizontalHeader()->resizeSection(FindingsModel::Line, 56);
    findingsView_->installEventFilter(this);
    connect(findingsView_, &QTableView::activated, this,
            [this](const QModelIndex& index) { GoToFinding(index.row()); });
    connect(findingsView_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { GoToFinding(index.row()); });

    for (QRadioButton* radio : {unitsRadio_, linesRadio_, findingsRadio_}) {
        // Checking one button unchecks another, which also emits toggled(false); only the newly
        // checked button acts.
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            if (!checked) return;
            const Shown shown = Showing();
            stack_->setCurrentIndex(static_cast<int>(shown));
            allUnitsBox_->setEnabled(shown == Shown::Lines);
        });
    }
    // The units button was checked before this handler was connected, so the box has to start
    // disabled here.
    allUnitsBox_->setEnabled(false);
    connect(allUnitsBox_, &QCheckBox::toggled, this, &PreviewView::FollowSelectedUnit);
    // Sets the filter once for the initial selection, before any signal has fired.
    FollowSelectedUnit();

    if (layout == Layout::Page) {
        PlaceInPage();
    } else {
        LayOutInWindow();
    }
    RetranslateUi();
}

void PreviewView::PlaceInPage() {
    summary_->setGeometry(8, 4, 657, 28);
    unitsRadio_->setGeometry(8, 34, 90, 17);
    linesRadio_->setGeometry(100, 34, 90, 17);
    findingsRadio_->setGeometry(192, 34, 150, 17);
    allUnitsBox_->setGeometry(350, 34, 315, 17);
    stack_->setGeometry(8, 54, 657, 232);
}

void PreviewView::LayOutInWindow() {
    auto* switches = new QHBoxLayout;
    for (QWidget* control :
         {static_cast<QWidget*>(unitsRadio_), static_cast<QWidget*>(linesRadio_),
          static_cast<QWidget*>(findingsRadio_), static_cast<QWidget*>(allUnitsBox_)}) {
        switches->addWidget(control);
    }
    switches->addStretch(1);
    // Only the window layout widens its columns; the page keeps the fixed widths set above.
    widenOnShow_ = true;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(summary_);
    column->addLayout(switches);
    // Stretch 1 gives the stack all the spare height, so the views grow with the window.
    column->addWidget(stack_, 1);
}

void PreviewView::RetranslateUi() {
    table_->setAccessibleName(tr("Предпросмотр"));
    table_->setToolTip(
        tr("Сортировка: щелчок по заголовку столбца или клавиша контекстного "
           "меню (Menu, Shift+F10)"));
    linesView_->setAccessibleName(tr("Строки, которые перепишет преобразование"));
    findingsView_->setAccessibleName(tr("Замечания"));
    findingsView_->setToolTip(tr("Enter или двойной щелчок: перейти к юниту в таблице"));
    FitText(unitsRadio_, tr("Юниты"));
    FitText(linesRadio_, tr("Строки"));
    FitText(findingsRadio_, tr("Замечания"));
    FitText(allUnitsBox_, tr("строки всех юнитов, не только выбранного"));
    summary_->setAccessibleName(tr("Итог предпросмотра"));
}

QList<QWidget*> PreviewView::TabStops() const {
    return {unitsRadio_, linesRadio_, findingsRadio_, allUnitsBox_,
            table_,      linesView_,  findingsView_};
}

// An error paints the summary in PreviewModel::kUnusableValue. Otherwise it takes the panel's own
// text color rather than the label's, which may still hold the error color from an earlier call.
void PreviewView::SetSummary(const QString& text, bool error) {
    summary_->setText(text);
    // What a screen reader says of the views.
    for (QTableView* view : {table_, linesView_, findingsView_}) {
        // Each view's accessible description is the summary text.
        view->setAccessibleDescription(text);
    }
    QPalette palette = summary_->palette();
    palette.setColor(QPalette::WindowText, error ? PreviewModel::kUnusableValue
                                                 : this->palette().color(QPalette::WindowText));
    summary_->setPalette(palette);
}

// Only checks the button; the toggled handler switches the page. If that button is already
// checked, nothing is emitted and nothing changes.
void PreviewView::Show(Shown shown) {
    switch (shown) {
        case Shown::Units:
            unitsRadio_->setChecked(true);
            break;
        case Shown::Lines:
            linesRadio_->setChecked(true);
            break;
        case Shown::Findings:
            findingsRadio_->setChecked(true);
            break;
    }
}

PreviewView::Shown PreviewView::Showing() const {
    if (linesRadio_->isChecked()) return Shown::Lines;
    if (findingsRadio_->isChecked()) return Shown::Findings;
    // Units is the fallback when neither of the other buttons is checked.
    return Shown::Units;
}

bool PreviewView::GoToUnit(std::uint64_t line) {
    const int row = units_->RowOfUnitLine(line);
    // An unknown line leaves the view, the page and the focus unchanged.
    if (row < 0) return false;
    Show(Shown::Units);
    const QModelIndex index = units_->index(row, 0);
    // Changing the current row emits currentRowChanged, so the lines filter follows the new unit.
    table_->setCurrentIndex(index);
    table_->scrollTo(index);
    table_->setFocus(Qt::OtherFocusReason);
    return true;
}

void PreviewView::GoToFinding(int row) {
    const QModelIndex index = findingsView_->model()->index(row, 0);
    // A row out of range gives an invalid index whose data converts to 0, and 0 means no unit;
    // either way nothing happens.
    const qulonglong line = index.data(FindingsModel::kUnitLineRole).toULongLong();
    if (line != 0) GoToUnit(line);
}

void PreviewView::FollowSelectedUnit() {
    if (allUnitsBox_->isChecked()) {
        linesFilter_->ShowUnit(std::nullopt);
        return;
    }
    const QModelIndex current = table_->currentIndex();
    // With no unit selected, there is nothing to narrow the lines to.
    linesFilter_->ShowUnit(
        current.isValid() && current.row() < units_->rowCount()
            ? std::optional<std::uint64_t>(units_->Unit(current.row()).typeLineNumber)
            : std::nullopt);
}

void PreviewView::showEvent(QShowEvent* event) {
    // In the window's own font, known once it is shown.
    if (widenOnShow_) {
        widenOnShow_ = false;
        for (QTableView* view : {table_, linesView_, findingsView_}) WidenToHeaders(view);
        // The column sorted by next gets the room of the indicator too.
        connect(table_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
                [this] { WidenToHeaders(table_); });
    }
    QWidget::showEvent(event);
}

bool PreviewView::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled here; everything else goes to the base class.
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == table_ && IsContextMenuKey(key)) {
        // Under the current cell, or at the table's top left.
        const QModelIndex current = table_->currentIndex();
        const QRect cell = current.isValid() ? table_->visualRect(current) : QRect();
        // With no current cell, or one with an empty rect, the menu opens at the viewport's
        // top-left corner.
        const QPoint at = cell.isValid() ? cell.bottomLeft() : QPoint(0, 0);
        ShowSortMenu(table_->viewport()->mapToGlobal(at));
        // Consumed, so the table never handles the key itself.
        return true;
    }
    if (watched == findingsView_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        const QModelIndex current = findingsView_->currentIndex();
        if (current.isValid()) GoToFinding(current.row());
        // Enter is consumed even with no current row, so it goes no further.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QMenu* PreviewView::CreateSortMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("sortMenu"));
    const PreviewSort sort = units_->Sort();
    // An action group is exclusive by default, so exactly one column and one order show as
    // checked.
    auto* columns = new QActionGroup(menu);
    for (int column = 0; column < kPreviewColumns; ++column) {
        // A two-line header becomes one line in the menu, its break replaced by a space.
        const QString name = units_->headerData(column, Qt::Horizontal)
                                 .toString()
                                 .replace(QLatin1Char('\n'), QLatin1Char(' '));
        QAction* action = menu->addAction(tr("По столбцу «%1»").arg(name));
        action->setCheckable(true);
        action->setChecked(column == sort.column);
        columns->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, column] { table_->sortByColumn(column, units_->Sort().order); });
    }
    menu->addSeparator();
    auto* orders = new QActionGroup(menu);
    for (const auto& entry : {std::pair{Qt::AscendingOrder, tr("По возрастанию")},
                              std::pair{Qt::DescendingOrder, tr("По убыванию")}}) {
        const Qt::SortOrder order = entry.first;
        QAction* action = menu->addAction(entry.second);
        action->setCheckable(true);
        action->setChecked(order == sort.order);
        orders->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, order] { table_->sortByColumn(units_->Sort().column, order); });
    }
    return menu;
}

void PreviewView::ShowSortMenu(const QPoint& globalPosition) {
    // exec blocks until the menu closes; the unique_ptr then deletes the menu, even though it also
    // has this panel as its parent.
    const std::unique_ptr<QMenu> menu(CreateSortMenu());
    menu->exec(globalPosition);
}

}  // namespace unitbatch
