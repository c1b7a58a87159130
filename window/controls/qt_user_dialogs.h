#pragma once

#include "user_dialogs.h"

class QFileDialog;

namespace unitbatch {

// The real dialogs: Qt message boxes and Qt's file dialogs.
class QtUserDialogs : public UserDialogs {
  public:
    void ShowErrorDialog(const QString& caption, const QString& text) override;
    void ShowStopBox(const QString& caption, const QString& text,
                     const QString& informativeText) override;
    std::optional<QString> ChooseInputFile(QWidget* parent, const QString& title,
                                           const QString& filterName, const QString& pattern,
                                           const QString& folder) override;
    std::optional<TableFile> ChooseTableFile(QWidget* parent, const QString& title,
                                             const QString& suggested, const QStringList& kinds,
                                             int kind) override;
    std::optional<QString> ChooseSaveFile(QWidget* parent, const QString& title,
                                          const QString& suggested, const QString& filterName,
                                          const QString& pattern) override;

    // The open-file dialog as ChooseInputFile shows it, not yet shown; the
    // caller owns it.
    static QFileDialog* CreateOpenDialog(QWidget* parent, const QString& title,
                                         const QString& filterName, const QString& pattern,
                                         const QString& folder);
    // The save-file dialog as ChooseTableFile shows it, not yet shown; the
    // caller owns it.
    static QFileDialog* CreateTableDialog(QWidget* parent, const QString& title,
                                          const QString& suggested, const QStringList& kinds,
                                          int kind);
    // The save-file dialog as ChooseSaveFile shows it, not yet shown; the
    // caller owns it.
    static QFileDialog* CreateSaveDialog(QWidget* parent, const QString& title,
                                         const QString& suggested, const QString& filterName,
                                         const QString& pattern);
};

}  // namespace unitbatch
