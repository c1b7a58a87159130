#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace unitbatch {

// The title of every message box of the window.
inline const QString kBoxTitle = QStringLiteral("UnitBatch");

// The modal dialogs the window opens. The window talks to them only through
// this interface, so that a test can answer them in advance and never block.
class UserDialogs {
  public:
    virtual ~UserDialogs() = default;

    // The error-kind message dialog (a wrong input path, a table not saved):
    // error icon, one OK button that Enter and Esc press, centred on the
    // screen.
    virtual void ShowErrorDialog(const QString& caption, const QString& text) = 0;

    // The box that reports an error that ended a run: stop icon, one OK button;
    // `informativeText` (when not empty) under the text, in smaller print.
    virtual void ShowStopBox(const QString& caption, const QString& text,
                             const QString& informativeText) = 0;

    // The open-file dialog. Returns the full path of the chosen or typed file,
    // or nothing when the user cancels. `filterName` is shown for the one
    // filter entry whose pattern is `pattern`; `folder` may be empty.
    virtual std::optional<QString> ChooseInputFile(QWidget* parent, const QString& title,
                                                   const QString& filterName,
                                                   const QString& pattern,
                                                   const QString& folder) = 0;

    // The save-file dialog for the preview table: `suggested` is the path it
    // starts with; the user picks one of the file `kinds` (names shown for
    // *.csv files), `kind` at first; it asks before replacing a file. Returns
    // the chosen path and kind, or nothing when the user cancels.
    struct TableFile {
        QString path;
        int kind = 0;
    };
    virtual std::optional<TableFile> ChooseTableFile(QWidget* parent, const QString& title,
                                                     const QString& suggested,
                                                     const QStringList& kinds, int kind) = 0;

    // The save-file dialog of a file of one kind (a recipe): `suggested` is
    // the path it starts with; `filterName` is shown for the one filter entry,
    // whose pattern is `pattern` ("*.toml"), and a name typed without an
    // extension gets the pattern's; it asks before replacing a file. Returns
    // the chosen path, or nothing when the user cancels.
    virtual std::optional<QString> ChooseSaveFile(QWidget* parent, const QString& title,
                                                  const QString& suggested,
                                                  const QString& filterName,
                                                  const QString& pattern) = 0;
};

}  // namespace unitbatch
