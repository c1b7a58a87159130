/*
 * Implements UserDialogs with Qt: message boxes through one helper, and three file dialogs, each
 * built by a static Create function and run modally by the matching Choose function. A Choose
 * function holds its dialog in a unique_ptr for the exec() call, so the dialog is deleted on every
 * return. It returns nullopt on cancel or when nothing is selected, and otherwise the first
 * selected file. The Create functions are public so a dialog can be made without being shown; the
 * caller then owns it. Every file dialog is at least kOpenDialogSize, larger if its size hint
 * asks.
 */
#include "qt_user_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <algorithm>
#include <memory>

namespace unitbatch {
namespace {

// Room for the name column beside whole sizes, types and dates.
constexpr QSize kOpenDialogSize(760, 460);

// A parentless, application-modal box is centred on the screen.
void ShowBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
             const QString& informativeText = QString()) {
    // The box starts with no standard button; the only button is the OK added below.
    QMessageBox box(icon, caption, text, QMessageBox::NoButton);
    if (!informativeText.isEmpty()) box.setInformativeText(informativeText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);  // Enter
    // With OK as both the default and the escape button, Enter and Esc both close the box through
    // it.
    box.setEscapeButton(ok);   // Esc
    // Application modality blocks every window of the program until exec() returns.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

void QtUserDialogs::ShowErrorDialog(const QString& caption, const QString& text) {
    ShowBox(QMessageBox::Critical, caption, text);
}

void QtUserDialogs::ShowStopBox(const QString& caption, const QString& text,
                                const QString& informativeText) {
    // Same box as the error dialog; an empty informativeText is left out by ShowBox.
    ShowBox(QMessageBox::Critical, caption, text, informativeText);
}

QFileDialog* QtUserDialogs::CreateOpenDialog(QWidget* parent, const QString& title,
                                             const QString& filterName, const QString& pattern,
                                             const QString& folder) {
    auto* dialog = new QFileDialog(parent, title, folder);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // The typed name need not exist yet; the start button checks it.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    // filterName "Text" and pattern "*.txt" give "Text (*.txt)"; with HideNameFilterDetails the
    // list shows only "Text".
    dialog->setNameFilter(filterName + QStringLiteral(" (") + pattern + QStringLiteral(")"));
    dialog->setViewMode(QFileDialog::Detail);
    // Qt's own dialog sizes its columns for short English samples: size, type
    // and date take the width of what they show, the name the rest.
    if (auto* view = dialog->findChild<QTreeView*>()) {
        QHeaderView* header = view->header();
        // Without this, the last column would take the spare width instead of the name column.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column) {
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }
    dialog->resize(dialog->sizeHint().expandedTo(kOpenDialogSize));
    return dialog;
}

std::optional<QString> QtUserDialogs::ChooseInputFile(QWidget* parent, const QString& title,
                                                      const QString& filterName,
                                                      const QString& pattern,
                                                      const QString& folder) {
    const std::unique_ptr<QFileDialog> dialog(
        CreateOpenDialog(parent, title, filterName, pattern, folder));
    // A rejected dialog returns nullopt before selectedFiles is read.
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.first();
}

QFileDialog* QtUserDialogs::CreateTableDialog(QWidget* parent, const QString& title,
                                              const QString& suggested, const QStringList& kinds,
                                              int kind) {
    auto* dialog = new QFileDialog(parent, title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    // Every kind gets the same pattern: kinds {"A", "B"} give "A (*.csv)" and "B (*.csv)", told
    // apart only by name.
    for (const QString& name : kinds) filters.append(name + QStringLiteral(" (*.csv)"));
    dialog->setNameFilters(filters);
    // QStringList::value gives an empty string for a kind outside the list rather than failing.
    dialog->selectNameFilter(filters.value(kind));
    // A typed name without a suffix gets ".csv" appended.
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    // The folder on its own: Windows' own dialog takes no folder from a path
    // given as the file.
    const QFileInfo file(suggested);
    // For a bare file name, absolutePath resolves against the current directory.
    dialog->setDirectory(file.absolutePath());
    dialog->selectFile(file.fileName());
    dialog->resize(dialog->sizeHint().expandedTo(kOpenDialogSize));
    return dialog;
}

std::optional<UserDialogs::TableFile> QtUserDialogs::ChooseTableFile(QWidget* parent,
                                                                     const QString& title,
                                                                     const QString& suggested,
                                                                     const QStringList& kinds,
                                                                     int kind) {
    const std::unique_ptr<QFileDialog> dialog(
        CreateTableDialog(parent, title, suggested, kinds, kind));
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    // The chosen filter's index becomes the table kind. indexOf returns -1 when the filter is not
    // in the list, and std::max turns that into kind 0.
    const qsizetype chosen = dialog->nameFilters().indexOf(dialog->selectedNameFilter());
    return TableFile{files.first(), static_cast<int>(std::max<qsizetype>(0, chosen))};
}

QFileDialog* QtUserDialogs::CreateSaveDialog(QWidget* parent, const QString& title,
                                             const QString& suggested, const QString& filterName,
                                             const QString& pattern) {
    auto* dialog = new QFileDialog(parent, title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(filterName + QStringLiteral(" (") + pattern + QStringLiteral(")"));
    // The default suffix is whatever follows the last dot of the pattern: "*.toml" gives "toml",
    // "*.a *.b" gives "b", and a pattern without a dot sets none.
    const qsizetype dot = pattern.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) dialog->setDefaultSuffix(pattern.mid(dot + 1));
    // The folder on its own, as for the table.
    const QFileInfo file(suggested);
    dialog->setDirectory(file.absolutePath());
    dialog->selectFile(file.fileName());
    dialog->resize(dialog->sizeHint().expandedTo(kOpenDialogSize));
    return dialog;
}

std::optional<QString> QtUserDialogs::ChooseSaveFile(QWidget* parent, const QString& title,
                                                     const QString& suggested,
                                                     const QString& filterName,
                                                     const QString& pattern) {
    const std::unique_ptr<QFileDialog> dialog(
        CreateSaveDialog(parent, title, suggested, filterName, pattern));
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.first();
}

}  // namespace unitbatch
