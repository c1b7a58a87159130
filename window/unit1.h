#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "conversion_settings.h"
#include "recipe/recipe.h"
#include "run_thread.h"
#include "settings_binding.h"
#include "tab_stops.h"
#include "window_language.h"
#include "window_memory.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSettings;
class QScrollArea;
class QTabWidget;

namespace unitbatch {

class ConditionsPage;
class FileDrop;
class FileSystem;
class FilterPage;
class LogPanel;
class PreviewPage;
class RecipePage;
class RulePage;
class SettingsHeader;
class UserDialogs;

// The program's one window: the header with the input file and the
// characteristic, the pages "Фильтр", "Ещё условия", "Функция изменения
// параметра", "Правила" and "Предпросмотр", the log panel of a run, which takes the
// pages' place while a run goes and after it, and the start and exit buttons.
//
// The window runs a recipe: the rules on the page "Правила", each unit
// through every one in turn. The header and the pages "Фильтр", "Ещё
// условия" and "Функция изменения параметра" show the selected rule through a SettingsBinding; the
// window starts with one rule of the engine's defaults. A run goes on a
// thread of its own (RunThread): the start button reads "Остановить"
// meanwhile and stops it, and closing the window stops it too.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm1(UserDialogs& dialogs, QWidget* parent = nullptr);
    // A run reads and writes through `files` (the preview reads its input
    // the usual way).
    TForm1(UserDialogs& dialogs, FileSystem& files, QWidget* parent = nullptr);
    ~TForm1() override;

    // "Обзор...": pick the input file.
    void BitBtn1Click();
    // "Приступить к преобразованию": check the path and start a run; while a
    // run goes, "Остановить": stop it.
    void Button1Click();
    // "Выход": close the window.
    void Button2Click();
    // "Новое преобразование": back to the settings after a run.
    void NewConversionClick();
    // "Фракции из файла": the faction list gets the factions of the input
    // file's ownership lines.
    void FactionsFromFileClick();

    // The settings the controls hold (the selected rule's), and showing
    // settings in them (as the selected rule).
    ConversionSettings Settings() const { return binding_.Read(); }
    void ShowSettings(const ConversionSettings& settings) { binding_.Write(settings); }
    // The recipe a run runs: every rule, and its options.
    Recipe CurrentRecipe() const;
    // Opens the recipe file at `path` on the page "Правила", its first rule
    // selected; one that cannot be read or used shows its message in an
    // error box and changes nothing. Returns whether it opened.
    bool OpenRecipe(const QString& path);
    RecipePage& Rules() const { return *recipePage_; }

    // Starts with `path` in the path field and its preview: a path given on
    // the command line, a file opened with the program or dropped on it.
    void OpenFile(const QString& path);
    // From now on remembers the path, the open dialog's folder and the
    // settings in `store` (written as a run starts and as the window
    // closes), and shows what it holds now.
    void RememberIn(QSettings& store);
    // Shows one rule of the engine's defaults, and forgets the remembered
    // recipe.
    void ResetSettings();
    // The language of the window's texts (WindowLanguage::kRussian or
    // kEnglish), chosen in the window's language list: it applies at once and
    // is remembered.
    void SetLanguage(const QString& code);
    QString Language() const { return language_.Current(); }

    // Shows the preview of the file the path field names now, read anew.
    void LoadPreview();
    PreviewPage& Preview() const { return *previewPage_; }

    bool IsRunning() const { return run_.Running(); }
    const RunThread& Run() const { return run_; }

  signals:
    // A run has ended and the window shows how: the log is complete, and an
    // error box (when the run failed) has been closed.
    void RunFinished();

  protected:
    void changeEvent(QEvent* event) override;
    // Closing during a run stops it, then closes.
    void closeEvent(QCloseEvent* event) override;
    // Tab and Shift+Tab go round the stops the user can see and use.
    bool focusNextPrevChild(bool next) override;

  private:
    void CreateControls();
    // Where "Обзор..." opens: the folder of the path in the field, else the
    // last folder chosen, else the user's documents.
    QString BrowseFolder() const;
    void Remember();
    void SetTabOrder();
    void RetranslateUi();
    // Focus on the first stop that can take it, or on the window itself when
    // none can, so that its keys still reach it.
    void FocusFirstTabStop();
    // The log panel in place of the pages, or the pages back.
    void ShowLogPanel(bool shown);
    void ShowRunOutput(const RunOutput& output);
    void RunEnded(const RunEnd& end);
    // The error box of a failed run: the message and, when a line of the
    // input caused the error, that line ("строка N: ...") under it.
    void ShowRunError(const std::string& message, const std::string& lineText);

    UserDialogs& dialogs_;
    std::unique_ptr<FileSystem> systemFiles_;
    FileSystem* files_;  // what a run reads and writes through: systemFiles_ or the given one

    SettingsHeader* header_ = nullptr;
    QTabWidget* pages_ = nullptr;
    FilterPage* filterPage_ = nullptr;
    ConditionsPage* conditionsPage_ = nullptr;
    RulePage* rulePage_ = nullptr;
    RecipePage* recipePage_ = nullptr;
    PreviewPage* previewPage_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QScrollArea* pictureFrame_ = nullptr;
    QLabel* languageLabel_ = nullptr;
    QComboBox* languageList_ = nullptr;
    LogPanel* logPanel_ = nullptr;

    SettingsBinding binding_;
    TabStops tabStops_{{}};
    QString lastFolder_;
    std::optional<WindowMemory> memory_;
    WindowLanguage language_;
    FileDrop* fileDrop_ = nullptr;
    QString runPath_;  // the input of the run going or last run
    // Declared after the file system it runs through, so that it stops and
    // ends its run before that goes.
    RunThread run_;
    bool closing_ = false;  // the window closes as the run it stopped ends
};

}  // namespace unitbatch
