/*
 * Shows the preview table for the chosen file and recipe. Path and recipe changes pass through a
 * quiet timer into Refresh, which sends the worker a request numbered by id_. Show accepts only
 * the answer whose number is still current and still pending. While a request is pending, a
 * progress timer shows how many units have been read; Stop and Suspend cancel the worker and turn
 * away late answers. The page also offers a sort menu from the keyboard and the header, and saves
 * the shown units as CSV, waiting for a pending result when the button is pressed early.
 */
#include "preview_page.h"

#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <iterator>
#include <memory>

#include "control_placement.h"
#include "input_path.h"
#include "preview_model.h"
#include "preview_worker.h"
#include "run/csv_report.h"
#include "table_file.h"
#include "unit_text.h"
#include "user_dialogs.h"

namespace unitbatch {
namespace {

// A preview that takes longer than this shows how far it has come, and does
// so again at this interval.
constexpr int kProgressMs = 250;

// The separators of the kinds of CSV the save dialog offers.
constexpr char kSeparators[] = {CsvReport::kComma, CsvReport::kSemicolon};

// The table's columns, in pixels: the last one takes the rest.
constexpr int kColumnWidths[kPreviewColumns] = {70, 98, 62, 80, 48, 44, 48, 40, 50, 90};

}  // namespace

PreviewPage::PreviewPage(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      model_(new PreviewModel(this)),
      worker_(new PreviewWorker(this)),
      summary_(Place(new QLabel(this), "previewSummary", {8, 6, 657, 28})),
      table_(Place(new QTableView(this), "previewTable", {8, 36, 657, 250})),
      saveButton_(MakeButton(this, "saveTableButton", {520, 292, 145, 25})),
      savedLabel_(Place(new QLabel(this), "tableSavedLabel", {8, 296, 505, 17})) {
    setObjectName(QStringLiteral("previewPage"));
    summary_->setWordWrap(true);
    summary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    summary_->setTextFormat(Qt::PlainText);

    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false);  // Tab leaves the table
    table_->setWordWrap(false);
    table_->setAlternatingRowColors(false);
    table_->verticalHeader()->hide();
    // Rows of one height, so that a table of a hundred thousand rows costs no
    // more than the rows on screen.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The fixed row height follows the table's own font, plus a small margin.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    QHeaderView* header = table_->horizontalHeader();
    header->setHighlightSections(false);
    header->setStretchLastSection(true);
    for (int column = 0; column < kPreviewColumns; ++column) {
        header->resizeSection(column, kColumnWidths[column]);
    }
    // File order first; a click on a column's header sorts by it.
    header->setSortIndicator(static_cast<int>(PreviewColumn::Line), Qt::AscendingOrder);
    // Enabled after the indicator is set: enabling sorting makes the view sort by the indicator,
    // and Line ascending is the model's default sort, so sort() returns at once.
    table_->setSortingEnabled(true);
    // The sort menu: the keyboard's context menu keys on the table, the right
    // mouse button on its header.
    table_->installEventFilter(this);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this,
            [this, header](const QPoint& at) { ShowSortMenu(header->mapToGlobal(at)); });
    savedLabel_->setTextFormat(Qt::PlainText);

    saveButton_->setEnabled(false);
    connect(saveButton_, &QPushButton::clicked, this, &PreviewPage::SaveTableClick);

    // A change during the quiet period is noted in wanted_ and refreshed once when it ends.
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, &PreviewPage::QuietEnded);
    progress_.setInterval(kProgressMs);
    connect(&progress_, &QTimer::timeout, this, &PreviewPage::ShowProgress);
    connect(worker_, &PreviewWorker::Computed, this, &PreviewPage::Show);
    RetranslateUi();
}

// Cancels the worker and turns away any late answer before the members go.
PreviewPage::~PreviewPage() { Stop(); }

QString PreviewPage::NoPathSummary() {
    return tr("Укажите файл: здесь появятся его юниты и то, что с ними сделает преобразование");
}

QString PreviewPage::NoFileSummary() { return tr("Файл не найден: таблица пуста"); }

void PreviewPage::RetranslateUi() {
    table_->setAccessibleName(tr("Предпросмотр"));
    table_->setToolTip(
        tr("Сортировка: щелчок по заголовку столбца или клавиша контекстного "
           "меню (Menu, Shift+F10)"));
    FitText(saveButton_, tr("Сохранить таблицу…"));
    model_->Retranslate();
    // While a request is pending the progress text stays; the summary comes in the new language
    // when Show runs.
    if (!pending_) ShowSummary();
    ShowSavedPath();
}

bool PreviewPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only the bare Menu key and Shift+F10 count; other keys reach the table.
        const bool menuKey = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
        const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
        if (menuKey || shiftF10) {
            // Under the current cell, or at the table's top left.
            const QModelIndex current = table_->currentIndex();
            const QRect cell = current.isValid() ? table_->visualRect(current) : QRect();
            const QPoint at = cell.isValid() ? cell.bottomLeft() : QPoint(0, 0);
            ShowSortMenu(table_->viewport()->mapToGlobal(at));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QMenu* PreviewPage::CreateSortMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("sortMenu"));
    const PreviewSort sort = model_->Sort();
    auto* columns = new QActionGroup(menu);
    for (int column = 0; column < kPreviewColumns; ++column) {
        const QString name = model_->headerData(column, Qt::Horizontal)
                                 .toString()
                                 .replace(QLatin1Char('\n'), QLatin1Char(' '));
        QAction* action = menu->addAction(tr("По столбцу «%1»").arg(name));
        action->setCheckable(true);
        action->setChecked(column == sort.column);
        columns->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, column] { table_->sortByColumn(column, model_->Sort().order); });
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
                [this, order] { table_->sortByColumn(model_->Sort().column, order); });
    }
    return menu;
}

void PreviewPage::ShowSortMenu(const QPoint& globalPosition) {
    // Built anew for each showing and deleted after exec, so its check marks match the current
    // sort.
    const std::unique_ptr<QMenu> menu(CreateSortMenu());
    menu->exec(globalPosition);
}

QList<QWidget*> PreviewPage::TabStops() const { return {table_, saveButton_}; }

void PreviewPage::Load(const QString& path) {
    path_ = path;
    // A load refreshes at once and drops any change that was waiting.
    wanted_ = false;
    Refresh();
    quiet_.start();
}

void PreviewPage::FollowPath(const QString& path) {
    if (path == path_) return;
    path_ = path;
    SettingChanged();
}

void PreviewPage::NoteOutputWritten(const QString& outputPath) {
    writtenOutputs_.insert(outputPath);
}

void PreviewPage::SetRecipe(const std::vector<ConversionSettings>& rules, bool clamp) {
    // An empty recipe is ignored and the last rules stay; an unchanged one causes no refresh.
    if (rules.empty() || (rules == rules_ && clamp == clamp_)) return;
    rules_ = rules;
    clamp_ = clamp;
    SettingChanged();
}

void PreviewPage::SettingChanged() {
    // The first change refreshes at once; later ones within kQuietMs fold into one refresh when
    // the period ends.
    if (quiet_.isActive()) {
        wanted_ = true;
        return;
    }
    Refresh();
    quiet_.start();
}

void PreviewPage::QuietEnded() {
    if (!wanted_) return;
    wanted_ = false;
    Refresh();
    // Restarting spaces refreshes by kQuietMs during a long burst of changes.
    quiet_.start();
}

void PreviewPage::Suspend() {
    Stop();
    // Refresh returns early while suspended, so no request starts until Resume.
    suspended_ = true;
}

void PreviewPage::Resume() {
    suspended_ = false;
    Refresh();
}

void PreviewPage::Stop() {
    // Show ignores any answer to a request sent before this.
    ++id_;
    pending_ = false;
    wanted_ = false;
    saveWanted_ = false;
    quiet_.stop();
    progress_.stop();
    worker_->Cancel();
}

void PreviewPage::Refresh() {
    ++id_;  // whatever comes for an earlier request is stale now
    pending_ = false;
    progress_.stop();
    if (suspended_) return;  // Resume() refreshes
    // With no path or no regular file, the table empties without the worker, and the replaced
    // result still goes to Dispose.
    if (path_.isEmpty() || !QFileInfo(path_).isFile()) {
        worker_->Cancel();
        worker_->Dispose(model_->Clear());
        showing_ = path_.isEmpty() ? Showing::NoPath : Showing::NoFile;
        ShowSummary();
        saveButton_->setEnabled(false);
        // A save asked for earlier is dropped: there is no table to save.
        saveWanted_ = false;
        emit Shown();
        return;
    }
    pending_ = true;
    // The engine takes paths as UTF-8 on every platform.
    worker_->Compute(
        PreviewWorker::Request{id_, path_.toUtf8().toStdString(), rules_, clamp_, model_->Sort()});
    // The first progress text appears only when the answer takes longer than kProgressMs.
    progress_.start();
}

void PreviewPage::ShowProgress() {
    SetSummary(tr("Подсчёт… прочитано юнитов: %1").arg(worker_->UnitsRead()), false);
}

void PreviewPage::Show(quint64 id, const std::shared_ptr<PreviewResult>& result) {
    // Answers to an older id, or arriving after Stop, are ignored.
    if (id != id_ || !pending_) return;
    pending_ = false;
    progress_.stop();
    const bool failed = result->error.has_value();
    worker_->Dispose(model_->SetResult(result));
    showing_ = Showing::Table;
    ShowSummary();
    // A run that would fail cannot be saved; SaveTable checks the error again.
    saveButton_->setEnabled(!failed);
    emit Shown();
    // Honours a click that came while this result was on its way.
    if (saveWanted_) {
        saveWanted_ = false;
        SaveTable();
    }
}

QString PreviewPage::ResultSummary(const PreviewResult& result) const {
    QString text = tr("Юнитов: %1 · выбрано: %2 · изменится строк: %3")
                       .arg(result.units.size())
                       .arg(result.selected)
                       .arg(result.changing);
    const QString output = OutputPathOf(path_);
    // The warning appears only for an output this page was told it wrote and that still exists.
    if (writtenOutputs_.contains(output) && QFileInfo::exists(output)) {
        text += QLatin1Char('\n') +
                tr("Заменит результат предыдущего запуска: изменения складываются правилами "
                   "рецепта");
    }
    return text;
}

void PreviewPage::ShowSummary() {
    switch (showing_) {
        case Showing::NoPath:
            SetSummary(NoPathSummary(), false);
            return;
        case Showing::NoFile:
            SetSummary(NoFileSummary(), false);
            return;
        case Showing::Table:
            break;
    }
    const PreviewResult& result = model_->Result();
    if (!result.error) {
        SetSummary(ResultSummary(result), false);
        return;
    }
    QString text = tr("Преобразование остановится с ошибкой: ") + DecodeUnitText(*result.error);
    // The offending line follows on its own line, when a line caused the error.
    if (!result.errorLine.empty()) text += QLatin1Char('\n') + DecodeUnitText(result.errorLine);
    SetSummary(text, true);
}

void PreviewPage::SetSummary(const QString& text, bool error) {
    summary_->setText(text);
    table_->setAccessibleDescription(text);  // what a screen reader says of the table
    QPalette palette = summary_->palette();
    // Outside an error the page's own text colour returns, undoing an earlier red.
    palette.setColor(QPalette::WindowText, error ? PreviewModel::kUnusableValue
                                                 : this->palette().color(QPalette::WindowText));
    summary_->setPalette(palette);
}

void PreviewPage::SaveTableClick() {
    if (Pending()) {
        // The table for the settings as they are is on its way.
        saveWanted_ = true;
        return;
    }
    SaveTable();
}

void PreviewPage::SaveTable() {
    // Nothing to save for a failed run or without an input.
    if (model_->Result().error || path_.isEmpty()) return;
    const QFileInfo input(path_);
    const QString suggested =
        input.absoluteDir().filePath(input.completeBaseName() + QStringLiteral(".csv"));
    // In the order of kSeparators.
    const QStringList kinds = {tr("CSV (запятая)"), tr("CSV для Excel (точка с запятой)")};
    const std::optional<UserDialogs::TableFile> file = dialogs_.ChooseTableFile(
        this, tr("Сохранить таблицу"), QDir::toNativeSeparators(suggested), kinds, tableKind_);
    if (!file) return;
    // The kind indexes kSeparators; clamping keeps any returned kind on a valid separator, and the
    // kind is offered again next time.
    tableKind_ = std::clamp(file->kind, 0, static_cast<int>(std::size(kSeparators)) - 1);
    const QString failure = SaveUnitTable(file->path, model_->Result().units,
                                          model_->Result().rules, kSeparators[tableKind_]);
    if (!failure.isEmpty()) {
        dialogs_.ShowErrorDialog(kBoxTitle, tr("Таблица не сохранена: ") + failure);
        return;
    }
    savedPath_ = QDir::toNativeSeparators(file->path);
    ShowSavedPath();
}

void PreviewPage::ShowSavedPath() {
    // Nothing shows before the first save; a language change rebuilds the text.
    if (savedPath_.isEmpty()) return;
    const QString saved = tr("Таблица сохранена: %1").arg(savedPath_);
    savedLabel_->setToolTip(saved);
    savedLabel_->setAccessibleName(saved);
    savedLabel_->setText(
        savedLabel_->fontMetrics().elidedText(saved, Qt::ElideMiddle, savedLabel_->width()));
}

}  // namespace unitbatch
