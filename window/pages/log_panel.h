#pragma once

#include <QFrame>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

class QLabel;
class QPushButton;

namespace unitbatch {

struct RunOutput;
class TLogView;

// The panel of a run, shown in place of the pages while a run goes and
// after it: "Лог преобразования:", the run's status, its log, and
// "Новое преобразование", which leads back to the settings once the run has
// ended. Its object name is the seed's "Panel4".
class LogPanel : public QFrame {
    Q_OBJECT

  public:
    explicit LogPanel(QWidget* parent);

    void RetranslateUi();
    // The panel's Tab stops, in order.
    QList<QWidget*> TabStops() const;

    // A new run: its log replaces the last one, its status is "Анализ:".
    void StartRun();
    // Shows what the run reported.
    void Show(const RunOutput& output);
    // Appends a line of the window's own to the log.
    void AddLine(const QString& line);
    // After a run that wrote no file: its first line, which named the file
    // the run was making, says that it was not made.
    void SayFileNotCreated();

    TLogView* Log() const { return log_; }
    QPushButton* NewConversionButton() const { return newConversionButton_; }

  private:
    void SetStatus(const QString& text);
    // The engine's status and log lines as the window shows them: the words
    // the engine itself sends (run_texts.h) in the window's language, and the
    // rest as they come, decoded (DecodeUnitText). The one place where the
    // engine's texts pass on their way to the screen.
    QString ShownStatus(std::string_view status) const;
    void AppendEngineLine(std::string_view line);

    // The output path of the first log line, "Файл создан :" and the path,
    // when the log has that line.
    std::optional<QString> outputPath_;
    // The run's newest status as the engine sent it.
    std::optional<std::string> status_;

    QLabel* title_;
    QLabel* statusLabel_;
    TLogView* log_;
    QPushButton* newConversionButton_;
};

}  // namespace unitbatch
