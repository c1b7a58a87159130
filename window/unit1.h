#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "run_log.h"
#include "tab_stops.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTableView;

namespace unitbatch {

class FileSystem;
class PreviewModel;
class PreviewWorker;
struct PreviewResult;
class TLogView;
class TSpinEdit;
class UserDialogs;

// The program's one window: the input file, the filter and change-rule pages,
// the preview page, the log panel of a run, and the start and exit buttons.
// It is also the observer of the run it starts. Controls keep their
// kind-and-number names, which are also their object names.
//
// The preview page shows what a run would do with the file in the path field
// and the settings as they are: the engine's dry run, computed on a thread of
// its own (PreviewWorker). It fills when the path is confirmed (Enter, leaving
// the field, "Обзор...") and follows every change of a setting: the first
// change of a burst starts a computation at once, later ones at most every
// kPreviewQuietMs, the last one always; a newer computation stops an older one.
class TForm1 : public QWidget, public RunLog {
    Q_OBJECT

  public:
    explicit TForm1(UserDialogs& dialogs, QWidget* parent = nullptr);
    // A run reads and writes through `files` (the preview reads its input
    // the usual way).
    TForm1(UserDialogs& dialogs, FileSystem& files, QWidget* parent = nullptr);
    ~TForm1() override;

    // Window texts.
    static const QString kCaption;
    static const QString kMissingFileText;
    static const QString kMissingFileCaption;
    static const QString kOpenDialogTitle;
    static const QString kOpenDialogFilterName;
    static const QString kOpenDialogPattern;
    static const QString kTableDialogTitle;
    static const QString kNotCreatedLog;
    static const QString kCreatedButLog;
    static const QString kNoPathSummary;
    static const QString kNoFileSummary;
    static const QString kComputingSummary;
    static const QString kErrorSummary;

    // A burst of setting changes starts at most one preview per this time.
    static constexpr int kPreviewQuietMs = 100;

    // The commands.
    void BitBtn1Click();
    void Button1Click();
    void Button2Click();
    // "Новое преобразование": back to the settings after a run.
    void Button3Click();
    // "Сохранить таблицу…": the preview as the companion's CSV report.
    void Button4Click();

    // Shows the preview of the file the path field names now.
    void LoadPreview();
    PreviewModel* Preview() const { return previewModel_; }
    PreviewWorker* PreviewComputer() const { return previewWorker_; }
    // Whether a preview is being computed for the settings as they are.
    bool PreviewPending() const { return previewPending_ || previewWanted_; }
    // Runs from a setting change for kPreviewQuietMs (see the class comment).
    const QTimer& PreviewQuietTime() const { return previewQuiet_; }

    // RunObserver: status and log reach the screen at most once per screen
    // refresh, and always when the run ends.
    void SetStatus(std::string_view text) override;
    void AddLogLine(std::string_view line) override;
    // The run is on the window's thread: at each unit the window handles
    // what is pending.
    void UnitStarted(std::string_view typeLine) override;
    virtual void ProcessEvents();

    bool IsRunning() const { return running_; }

    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    QComboBox* ComboBox1;
    QCheckBox* CheckBox11;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QGroupBox* GroupBox2;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox8;
    QCheckBox* CheckBox9;
    QCheckBox* CheckBox10;
    QCheckBox* categoryShipBox_;
    QCheckBox* categoryNonCombatantBox_;
    QGroupBox* GroupBox3;
    QLabel* Label3;
    QPlainTextEdit* Memo1;
    QCheckBox* CheckBox4;
    QGroupBox* GroupBox4;
    QFrame* Panel1;
    QLabel* Label7;
    TSpinEdit* SpinEdit1;
    TSpinEdit* SpinEdit2;
    QCheckBox* CheckBox5;
    QFrame* Panel2;
    QLabel* Label8;
    TSpinEdit* SpinEdit3;
    TSpinEdit* SpinEdit4;
    QCheckBox* CheckBox6;
    QFrame* Panel3;
    QLabel* Label9;
    TSpinEdit* SpinEdit5;
    TSpinEdit* SpinEdit6;
    QCheckBox* CheckBox7;
    QCheckBox* CheckBox1;
    QLabel* Label11;
    QRadioButton* RadioButton4;
    QRadioButton* RadioButton5;
    QWidget* TabSheet2;
    QRadioButton* RadioButton1;
    TSpinEdit* SpinEdit7;
    QGroupBox* GroupBox5;
    QLabel* Label4;
    QLabel* Label5;
    QComboBox* ComboBox2;
    TSpinEdit* SpinEdit8;
    TSpinEdit* SpinEdit9;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QWidget* TabSheet3;
    QLabel* Label12;
    QTableView* ListView1;
    QPushButton* Button4;
    QPushButton* Button1;
    QPushButton* Button2;
    QScrollArea* ScrollBox1;
    QLabel* Image1;
    QFrame* Panel4;
    QLabel* Label6;
    QLabel* Label10;
    TLogView* Memo2;
    QPushButton* Button3;

  signals:
    // The preview page shows the preview of the latest request: a table, an
    // error or no file.
    void PreviewShown();

  protected:
    void closeEvent(QCloseEvent* event) override;
    // Tab and Shift+Tab go round the stops the user can see and use.
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateControls();
    void CreatePreviewPage();
    // Controls under a switch on the filter page are enabled only while it is on.
    void LinkFilterSwitches();
    void SetTabOrder();
    // Focus on the first stop that can take it, or on the window itself when
    // none can, so that its keys still reach it.
    void FocusFirstTabStop();
    // Puts the newest status and the waiting log lines on the screen.
    void ShowPendingOutput();
    // Shows what is pending and lets the window handle its events now.
    void ProcessEventsNow();
    // The error box of a failed run: the message and, when a line of the
    // input caused the error, that line ("строка N: ...") under it.
    void ShowRunError(const std::string& message, const std::string& lineText);

    // A setting changed: the preview follows (see the class comment).
    void SettingChanged();
    void PreviewQuietEnded();
    // Asks for the preview of previewPath_ with the settings as they are now.
    void RefreshPreview();
    // Drops every preview asked for, and a save waiting for one.
    void StopPreview();
    void ShowPreview(quint64 id, const std::shared_ptr<PreviewResult>& result);
    void ShowPreviewProgress();
    void SetPreviewSummary(const QString& text, bool error);
    void SaveTable();

    UserDialogs& dialogs_;
    std::unique_ptr<FileSystem> systemFiles_;
    FileSystem* files_;  // what a run reads and writes through: systemFiles_ or the given one
    TabStops tabStops_{{}};
    QString lastFolder_;

    bool running_ = false;
    bool closeRequested_ = false;

    std::string pendingStatus_;
    bool statusPending_ = false;
    // Log lines not yet shown: bytes back to back, and where each one ends.
    std::string pendingLog_;
    std::vector<size_t> pendingLogEnds_;
    QElapsedTimer sinceRefresh_;
    qint64 refreshIntervalNs_ = 0;

    PreviewModel* previewModel_;
    PreviewWorker* previewWorker_;
    QString previewPath_;    // the path of the file the preview shows
    quint64 previewId_ = 0;  // of the latest request
    bool previewPending_ = false;
    QTimer previewQuiet_;  // a burst of setting changes
    bool previewWanted_ = false;
    QTimer previewProgress_;   // shows how far a long computation has come
    bool saveWanted_ = false;  // save once the pending preview is shown
};

}  // namespace unitbatch
