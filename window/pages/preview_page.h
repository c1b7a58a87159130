#pragma once

#include <QSet>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "conversion_settings.h"

class QLabel;
class QMenu;
class QPushButton;

namespace unitbatch {

class FindingsModel;
class PreviewLinesModel;
class PreviewModel;
class PreviewView;
class PreviewWindow;
class PreviewWorker;
struct PreviewResult;
class UserDialogs;

// The page "Предпросмотр": what a run would do with a file and the recipe as
// they are, the engine's dry run and check computed on a thread of its own
// (PreviewWorker). A summary of the counts (units, those selected and those
// that change, the lines that change, the findings), and the views of a
// PreviewView: the table of the file's units, the lines the run rewrites,
// the findings. "Открыть в отдельном окне" shows the same in a window of its
// own; "Сохранить таблицу…" saves the table as the companion's CSV report.
//
// It fills when it is given a file (Load) and follows every change of a
// setting: the first change of a burst starts a computation at once, later
// ones at most every kQuietMs, the last one always; a newer computation stops
// an older one. While a run goes (Suspend) it computes nothing; Resume shows
// the file anew.
class PreviewPage : public QWidget {
    Q_OBJECT

  public:
    // A burst of setting changes starts at most one preview per this time.
    static constexpr int kQuietMs = 100;

    PreviewPage(UserDialogs& dialogs, QWidget* parent);
    ~PreviewPage() override;

    void RetranslateUi();
    // The page's Tab stops, in order.
    QList<QWidget*> TabStops() const;

    // Shows the preview of the file at `path`, read anew.
    void Load(const QString& path);
    // The path changed (typed, pasted): the preview follows it as it follows
    // a setting.
    void FollowPath(const QString& path);
    // A run of this window wrote `outputPath`: a run that would replace it
    // is said to do so.
    void NoteOutputWritten(const QString& outputPath);
    // The file the preview shows.
    const QString& Path() const { return path_; }
    // The rules the preview follows, and whether new values keep within the
    // game's limits.
    void SetRecipe(const std::vector<ConversionSettings>& rules, bool clamp);
    void Suspend();
    void Resume();

    // "Сохранить таблицу…": asked while a preview is under way, it saves that
    // one once it is there. The dialog offers the CSV the companion writes
    // (commas) and one for spreadsheets whose list separator is the
    // semicolon; the page says where the table went.
    void SaveTableClick();
    // The menu that sorts the table (PreviewView::CreateSortMenu). The
    // caller owns it.
    QMenu* CreateSortMenu();
    // "Открыть в отдельном окне": shows the preview's own window, made at
    // the first time with the geometry given, and brings it to the front.
    void OpenWindowClick();
    // The geometry of the preview's own window (QWidget::saveGeometry), as
    // it is or, before it was made, as given; and the one it is made with.
    QByteArray WindowGeometry() const;
    void SetWindowGeometry(const QByteArray& geometry);
    // Closes the preview's own window, when it is open.
    void CloseWindow();

    // Whether a preview is being computed for the settings as they are.
    bool Pending() const { return pending_ || wanted_; }
    PreviewModel* Model() const { return model_; }
    PreviewLinesModel* LinesModel() const { return linesModel_; }
    FindingsModel* Findings() const { return findingsModel_; }
    PreviewWorker* Worker() const { return worker_; }
    PreviewView& View() const { return *view_; }
    // The preview's own window; none until it was first opened.
    PreviewWindow* Window() const { return window_; }
    // The quiet time of a burst of setting changes, running while it lasts.
    const QTimer& QuietTime() const { return quiet_; }

    static QString NoPathSummary();
    static QString NoFileSummary();

  signals:
    // The page shows the preview of the latest request: a table, an error or
    // no file.
    void Shown();

  private:
    void SettingChanged();
    void QuietEnded();
    // Asks for the preview of path_ with rules_.
    void Refresh();
    // Drops every preview asked for, and a save waiting for one.
    void Stop();
    void Show(quint64 id, const std::shared_ptr<PreviewResult>& result);
    void ShowProgress();
    void SetSummary(const QString& text, bool error);
    // The summary of what the page shows: no path, no file, or the table (of
    // an error or of units).
    void ShowSummary();
    void ShowSavedPath();
    // The summary of a preview shown: the counts, the findings, and when the
    // run would replace an output an earlier run of this window wrote, that.
    QString ResultSummary(const PreviewResult& result) const;
    void SaveTable();

    UserDialogs& dialogs_;
    PreviewModel* model_;
    PreviewLinesModel* linesModel_;
    FindingsModel* findingsModel_;
    PreviewWorker* worker_;
    PreviewView* view_;
    QPushButton* windowButton_;
    QPushButton* saveButton_;
    QLabel* savedLabel_;  // where the table was saved last
    PreviewWindow* window_ = nullptr;
    QByteArray windowGeometry_;  // to make the window with
    QString summaryText_;        // the summary shown
    bool summaryError_ = false;

    std::vector<ConversionSettings> rules_{ConversionSettings{}};
    bool clamp_ = false;
    QString path_;    // of the file the preview shows
    quint64 id_ = 0;  // of the latest request
    bool pending_ = false;
    QTimer quiet_;  // a burst of setting changes
    bool wanted_ = false;
    QTimer progress_;          // shows how far a long computation has come
    bool saveWanted_ = false;  // save once the pending preview is shown
    int tableKind_ = 0;        // the kind of CSV chosen last
    bool suspended_ = false;
    QSet<QString> writtenOutputs_;  // absolute paths
    enum class Showing { NoPath, NoFile, Table };
    Showing showing_ = Showing::NoPath;
    QString savedPath_;  // where the table was saved last
};

}  // namespace unitbatch
