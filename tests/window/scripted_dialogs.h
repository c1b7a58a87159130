#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

#include "user_dialogs.h"

// Dialogs answered in advance: message boxes are only recorded, the open-file
// and save-file dialogs (of a file, of a table) return the queued answers in
// turn (a cancel when none is left).
class ScriptedDialogs : public unitbatch::UserDialogs {
  public:
    struct FileRequest {
        QString title;
        QString filterName;
        QString pattern;
        QString folder;
    };

    void ShowErrorDialog(const QString& caption, const QString& text) override {
        errorDialogs.append({caption, text});
    }
    void ShowStopBox(const QString& caption, const QString& text,
                     const QString& informativeText) override {
        stopBoxes.append({caption, text});
        stopBoxDetails.append(informativeText);
    }
    std::optional<QString> ChooseInputFile(QWidget*, const QString& title,
                                           const QString& filterName, const QString& pattern,
                                           const QString& folder) override {
        fileRequests.append({title, filterName, pattern, folder});
        if (fileAnswers.isEmpty()) return std::nullopt;
        return fileAnswers.takeFirst();
    }

    std::optional<TableFile> ChooseTableFile(QWidget*, const QString& title,
                                             const QString& suggested, const QStringList& kinds,
                                             int kind) override {
        tableRequests.append({title, suggested});
        tableKinds.append({kinds, kind});
        if (tableAnswers.isEmpty()) return std::nullopt;
        return tableAnswers.takeFirst();
    }

    std::optional<QString> ChooseSaveFile(QWidget*, const QString& title, const QString& suggested,
                                          const QString& filterName,
                                          const QString& pattern) override {
        saveRequests.append({title, filterName, pattern, suggested});
        if (saveAnswers.isEmpty()) return std::nullopt;
        return saveAnswers.takeFirst();
    }

    QList<std::pair<QString, QString>> errorDialogs;  // caption, text
    QList<std::pair<QString, QString>> stopBoxes;     // caption, text
    QList<QString> stopBoxDetails;                    // informative text
    QList<FileRequest> fileRequests;
    QList<std::optional<QString>> fileAnswers;
    QList<std::pair<QString, QString>> tableRequests;  // title, suggested path
    QList<std::pair<QStringList, int>> tableKinds;     // kinds offered, the one at first
    QList<std::optional<TableFile>> tableAnswers;
    QList<FileRequest> saveRequests;  // the suggested path as the folder
    QList<std::optional<QString>> saveAnswers;
};
