/*
 * Computes the preview on a worker and shows it in the table, lines and findings models, which the
 * page's view and its optional window share. Refresh sends a request tagged with a new id_, and
 * Show accepts only the result of the latest id while pending_ holds. Setting changes go through
 * SettingChanged and the single-shot quiet_ timer, which throttles bursts, and progress_ repeats
 * while a computation is pending. The summary is cached so that a window opened later starts with
 * it, and a save asked for while pending waits for Show.
 */
#include "preview_page.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <iterator>
#include <memory>

#include "control_placement.h"
#include "findings_model.h"
#include "input_path.h"
#include "preview_lines_model.h"
#include "preview_model.h"
#include "preview_view.h"
#include "preview_window.h"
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

}  // namespace

PreviewPage::PreviewPage(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      model_(new PreviewModel(this)),
      linesModel_(new PreviewLinesModel(this)),
      findingsModel_(new FindingsModel(this)),
      worker_(new PreviewWorker(this)),
      view_(new PreviewView(model_, linesModel_, findingsModel_, PreviewView::Layout::Page,
                            QString(), this)),
      windowButton_(MakeButton(this, "previewWindowButton", {8, 292, 190, 25})),
      saveButton_(MakeButton(this, "saveTableButton", {520, 292, 145, 25})),
      savedLabel_(Place(new QLabel(this), "tableSavedLabel", {206, 296, 306, 17})) {
    setObjectName(QStringLiteral("previewPage"));
    view_->setGeometry(0, 0, 673, 288);
    savedLabel_->setTextFormat(Qt::PlainText);

    saveButton_->setEnabled(false);
    connect(saveButton_, &QPushButton::clicked, this, &PreviewPage::SaveTableClick);
    connect(windowButton_, &QPushButton::clicked, this, &PreviewPage::OpenWindowClick);

    // Throttle example: changes at 0, 30 and 60 ms refresh at 0 and set wanted_ at 30 and 60.
    // QuietEnded then refreshes once at 100 with the latest settings, and with no further change
    // the timeout at 200 does nothing.
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, &PreviewPage::QuietEnded);
    // Repeating, so the count of units read is updated on every tick until Show or Refresh stops
    // it. A preview that finishes within the first interval never shows it.
    progress_.setInterval(kProgressMs);
    connect(&progress_, &QTimer::timeout, this, &PreviewPage::ShowProgress);
    connect(worker_, &PreviewWorker::Computed, this, &PreviewPage::Show);
    RetranslateUi();
}

PreviewPage::~PreviewPage() { Stop(); }

QString PreviewPage::NoPathSummary() {
    return tr("Укажите файл: здесь появятся его юниты и то, что с ними сделает преобразование");
}

QString PreviewPage::NoFileSummary() { return tr("Файл не найден: таблица пуста"); }

void PreviewPage::RetranslateUi() {
    view_->RetranslateUi();
    FitText(windowButton_, tr("Открыть в отдельном окне"));
    FitText(saveButton_, tr("Сохранить таблицу…"));
    model_->Retranslate();
    linesModel_->Retranslate();
    findingsModel_->Retranslate();
    // While a preview is pending the progress text stays; Show writes the summary anew when the
    // result arrives.
    if (!pending_) ShowSummary();
    ShowSavedPath();
}

QMenu* PreviewPage::CreateSortMenu() { return view_->CreateSortMenu(); }

void PreviewPage::OpenWindowClick() {
    // The window is made once and shares the page's three models, so it shows the same table
    // without a computation of its own. Later clicks only bring it forward.
    if (window_ == nullptr) {
        window_ = new PreviewWindow(model_, linesModel_, findingsModel_, this);
        if (!windowGeometry_.isEmpty()) window_->restoreGeometry(windowGeometry_);
        window_->SetFileName(path_.isEmpty() ? QString() : QFileInfo(path_).fileName());
        window_->View().SetSummary(summaryText_, summaryError_);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

QByteArray PreviewPage::WindowGeometry() const {
    return window_ != nullptr ? window_->saveGeometry() : windowGeometry_;
}

void PreviewPage::SetWindowGeometry(const QByteArray& geometry) {
    windowGeometry_ = geometry;
    if (window_ != nullptr) window_->restoreGeometry(geometry);
}

void PreviewPage::CloseWindow() {
    if (window_ != nullptr) window_->close();
}

QList<QWidget*> PreviewPage::TabStops() const {
    return view_->TabStops() << windowButton_ << saveButton_;
}

void PreviewPage::Load(const QString& path) {
    path_ = path;
    if (window_ != nullptr) window_->SetFileName(QFileInfo(path).fileName());
    // Unlike FollowPath, this reads the file now even during a burst's quiet time, and drops any
    // refresh that was already wanted.
    wanted_ = false;
    Refresh();
    quiet_.start();
}

void PreviewPage::FollowPath(const QString& path) {
    if (path == path_) return;
    path_ = path;
    if (window_ != nullptr) window_->SetFileName(QFileInfo(path).fileName());
    SettingChanged();
}

void PreviewPage::NoteOutputWritten(const QString& outputPath) {
    writtenOutputs_.insert(outputPath);
}

void PreviewPage::SetRecipe(const std::vector<ConversionSettings>& rules, bool clamp) {
    // An empty rule list is ignored, as is a recipe equal to the one shown, so no computation
    // starts for either.
    if (rules.empty() || (rules == rules_ && clamp == clamp_)) return;
    rules_ = rules;
    clamp_ = clamp;
    SettingChanged();
}

void PreviewPage::SettingChanged() {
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
    quiet_.start();
}

void PreviewPage::Suspend() {
    Stop();
    suspended_ = true;
}

void PreviewPage::Resume() {
    suspended_ = false;
    Refresh();
}

void PreviewPage::Stop() {
    ++id_;
    // Bumping id_ makes any result still on its way stale, and clearing saveWanted_ drops a
    // deferred save.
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
    // With no path or no regular file, the models are emptied at once without asking the worker,
    // and Shown is emitted just as for a table.
    if (path_.isEmpty() || !QFileInfo(path_).isFile()) {
        worker_->Cancel();
        const auto none = std::make_shared<const PreviewResult>();
        linesModel_->SetResult(none);
        findingsModel_->SetResult(none);
        // model_->Clear() hands back what the table held, and the worker disposes of it.
        worker_->Dispose(model_->Clear());
        showing_ = path_.isEmpty() ? Showing::NoPath : Showing::NoFile;
        ShowSummary();
        saveButton_->setEnabled(false);
        saveWanted_ = false;
        emit Shown();
        return;
    }
    pending_ = true;
    // The engine takes paths as UTF-8 on every platform.
    worker_->Compute(
        PreviewWorker::Request{id_, path_.toUtf8().toStdString(), rules_, clamp_, model_->Sort()});
    progress_.start();
}

void PreviewPage::ShowProgress() {
    SetSummary(tr("Подсчёт… прочитано юнитов: %1").arg(worker_->UnitsRead()), false);
}

void PreviewPage::Show(quint64 id, const std::shared_ptr<PreviewResult>& result) {
    // A result of an older request is dropped, as is one arriving after Stop, Suspend or a no-file
    // refresh.
    if (id != id_ || !pending_) return;
    pending_ = false;
    progress_.stop();
    const bool failed = result->error.has_value();
    // The other models let go of the result shown until now first, so that
    // the worker frees it.
    linesModel_->SetResult(result);
    findingsModel_->SetResult(result);
    worker_->Dispose(model_->SetResult(result));
    showing_ = Showing::Table;
    ShowSummary();
    saveButton_->setEnabled(!failed);
    emit Shown();
    // A save asked for while the computation was pending runs now, against this result.
    if (saveWanted_) {
        saveWanted_ = false;
        SaveTable();
    }
}

QString PreviewPage::ResultSummary(const PreviewResult& result) const {
    QString text = result.units.empty()
                       ? tr("В файле нет юнитов: преобразованию нечего менять")
                       : tr("Юнитов: %1 · выбрано: %2 · изменится юнитов: %3 · изменится строк: %4")
                             .arg(result.units.size())
                             .arg(result.selected)
                             .arg(result.changing)
                             .arg(result.lines.size());
    text += QLatin1Char('\n') + tr("Замечаний: %1").arg(result.findings.size());
    // The note is added only when a run of this window wrote the exact output path computed for
    // path_ and that file still exists.
    const QString output = OutputPathOf(path_);
    if (writtenOutputs_.contains(output) && QFileInfo::exists(output)) {
        text += QStringLiteral(" · ") +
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
    // An error result shows the engine's message and, when given, its line, both decoded, with the
    // error flag set.
    if (!result.error) {
        SetSummary(ResultSummary(result), false);
        return;
    }
    QString text = tr("Преобразование остановится с ошибкой: ") + DecodeUnitText(*result.error);
    if (!result.errorLine.empty()) text += QLatin1Char('\n') + DecodeUnitText(result.errorLine);
    SetSummary(text, true);
}

void PreviewPage::SetSummary(const QString& text, bool error) {
    // Cached so that OpenWindowClick can give a window made later the summary shown now.
    summaryText_ = text;
    summaryError_ = error;
    view_->SetSummary(text, error);
    if (window_ != nullptr) window_->View().SetSummary(text, error);
}

void PreviewPage::SaveTableClick() {
    // Pending() also counts a refresh still wanted during the quiet time, so a save asked for then
    // waits for the newer table as well.
    if (Pending()) {
        // The table for the settings as they are is on its way.
        saveWanted_ = true;
        return;
    }
    SaveTable();
}

void PreviewPage::SaveTable() {
    // Also reached from Show after a deferred click, when the result may be an error or the path
    // may have been cleared.
    if (model_->Result().error || path_.isEmpty()) return;
    const QFileInfo input(path_);
    // Suggests the file's name without its last suffix, in the file's own folder:
    // /d/army.units.txt suggests /d/army.units.csv.
    const QString suggested =
        input.absoluteDir().filePath(input.completeBaseName() + QStringLiteral(".csv"));
    // In the order of kSeparators.
    const QStringList kinds = {tr("CSV (запятая)"), tr("CSV для Excel (точка с запятой)")};
    const std::optional<UserDialogs::TableFile> file = dialogs_.ChooseTableFile(
        this, tr("Сохранить таблицу"), QDir::toNativeSeparators(suggested), kinds, tableKind_);
    if (!file) return;
    // Clamped into the range of kSeparators whatever kind the dialog returns, and offered as the
    // preselected kind next time.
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
    // Nothing is shown until the first save. The label keeps the last saved path across
    // retranslation.
    if (savedPath_.isEmpty()) return;
    const QString saved = tr("Таблица сохранена: %1").arg(savedPath_);
    savedLabel_->setToolTip(saved);
    savedLabel_->setAccessibleName(saved);
    // The text is elided in the middle to the label's current width, while the full text stays in
    // the tooltip and the accessible name.
    savedLabel_->setText(
        savedLabel_->fontMetrics().elidedText(saved, Qt::ElideMiddle, savedLabel_->width()));
}

}  // namespace unitbatch
