/*
 * Shows one run as a title, a bold status line and a TLogView. StartRun empties the log and the
 * kept state, and each later Show turns the engine's status and log lines into the window's
 * language before they reach the screen. The raw status is kept so that RetranslateUi can show it
 * again in a new language. The output path of a leading file-created line is kept so that
 * SayFileNotCreated can rewrite that line.
 */
#include "log_panel.h"

#include <QLabel>
#include <QPushButton>
#include <string_view>

#include "control_placement.h"
#include "log_view.h"
#include "run_texts.h"
#include "run_thread.h"
#include "unit_text.h"

namespace unitbatch {

LogPanel::LogPanel(QWidget* parent)
    : QFrame(parent),
      title_(MakeLabel(this, "Label6", {8, 8, 109, 13})),
      statusLabel_(MakeLabel(this, "Label10", {8, 32, 48, 13})),
      log_(Place(new TLogView(this), "Memo2", {8, 72, 665, 297})),
      newConversionButton_(MakeButton(this, "newConversionButton", {520, 40, 153, 25})) {
    Place(this, "Panel4", {8, 152, 681, 377});
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    QFont bold = statusLabel_->font();
    bold.setBold(true);
    statusLabel_->setFont(bold);
    title_->setBuddy(log_);  // names the log for screen readers
    newConversionButton_->setEnabled(false);
    RetranslateUi();
}

void LogPanel::RetranslateUi() {
    FitLabel(title_, tr("Лог преобразования:"));
    FitText(newConversionButton_, tr("Новое преобразование"));
    // Until the engine sends a status, which is after construction or after StartRun, the starting
    // text is shown.
    SetStatus(status_ ? ShownStatus(*status_) : tr("Анализ:"));
}

QList<QWidget*> LogPanel::TabStops() const { return {log_, newConversionButton_}; }

void LogPanel::StartRun() {
    log_->Clear();  // the last run's log, read until now
    outputPath_.reset();
    status_.reset();
    SetStatus(tr("Анализ:"));
}

void LogPanel::SetStatus(const QString& text) { FitLabel(statusLabel_, text); }

void LogPanel::Show(const RunOutput& output) {
    if (output.status) {
        status_ = *output.status;
        SetStatus(ShownStatus(*status_));
    }
    // Each line is the slice of the log between consecutive offsets in lineEnds: with log "abcde"
    // and lineEnds {2, 5}, the lines are "ab" and "cde".
    if (output.lineEnds.empty()) return;
    std::size_t start = 0;
    for (const std::size_t end : output.lineEnds) {
        AppendEngineLine(std::string_view(output.log).substr(start, end - start));
        start = end;
    }
    log_->ShowAppended();
}

QString LogPanel::ShownStatus(std::string_view status) const {
    if (status == kFinishedStatus) return tr("Анализ завершен");
    const std::string_view analysing = kAnalysingStatus;
    if (status.starts_with(analysing)) {
        return tr("Анализ юнита: ") + DecodeUnitText(status.substr(analysing.size()));
    }
    return DecodeUnitText(status);
}

void LogPanel::AppendEngineLine(std::string_view line) {
    const std::string_view created = kFileCreatedLog;
    // Only the very first line of the log counts as the created-file line. Once anything else is
    // in the log, even a line from AddLine, a later line with that prefix goes through as unit
    // text.
    if (log_->LineCount() == 0 && line.starts_with(created)) {
        outputPath_ = DecodeUnitText(line.substr(created.size()));
        log_->AppendLines({tr("Файл создан :") + *outputPath_});
        return;
    }
    // The lines of the units the run changes, in the engine's words.
    log_->AppendUnitTextLine(line);
}

void LogPanel::AddLine(const QString& line) { log_->AppendLines({line}); }

void LogPanel::SayFileNotCreated() {
    if (outputPath_) log_->ReplaceLine(0, tr("Файл не создан :") + *outputPath_);
}

}  // namespace unitbatch
