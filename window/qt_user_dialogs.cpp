/*
 * Shows the window's critical message boxes and its input-file chooser through Qt's own dialogs,
 * with both message boxes built by one helper.
 */
#include "qt_user_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace unitbatch {
namespace {

// A parentless, application-modal box is centred on the screen.
void ShowBox(QMessageBox::Icon icon, const QString& caption, const QString& text) {
    QMessageBox box(icon, caption, text, QMessageBox::NoButton);
    // The one hand-added button is both default and escape button, so Enter and Esc each close the
    // box.
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);  // Enter
    box.setEscapeButton(ok);   // Esc
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

void QtUserDialogs::ShowErrorDialog(const QString& caption, const QString& text) {
    ShowBox(QMessageBox::Critical, caption, text);
}

void QtUserDialogs::ShowStopBox(const QString& caption, const QString& text) {
    ShowBox(QMessageBox::Critical, caption, text);
}

std::optional<QString> QtUserDialogs::ChooseInputFile(QWidget* parent, const QString& title,
                                                      const QString& filterName,
                                                      const QString& pattern,
                                                      const QString& folder) {
    QFileDialog dialog(parent, title, folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The typed name need not exist yet; the start button checks it.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // With details hidden only the name is listed; e.g. name "Tables" and pattern "*.csv" give the
    // filter "Tables (*.csv)", shown as "Tables".
    dialog.setNameFilter(filterName + QStringLiteral(" (") + pattern + QStringLiteral(")"));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    // A dialog accepted with no selection counts as cancelled.
    if (files.isEmpty()) return std::nullopt;
    return files.first();
}

}  // namespace unitbatch
