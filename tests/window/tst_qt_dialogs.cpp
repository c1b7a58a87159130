#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <memory>

#include "log_view.h"
#include "qt_translations.h"
#include "qt_user_dialogs.h"
#include "window_language.h"

using namespace unitbatch;

using TextSource = std::function<QString()>;
Q_DECLARE_METATYPE(TextSource)

namespace {

std::unique_ptr<QFileDialog> OpenDialog(const QString& folder) {
    return std::unique_ptr<QFileDialog>(
        QtUserDialogs::CreateOpenDialog(nullptr, "Открыть export_descr_unit.txt",
                                        "Export_descr_unit.txt", "export_descr_unit.txt", folder));
}

// The first part of a menu entry, before the tab that leads to its key.
QString MenuEntry(QMenu& menu, int index) {
    return menu.actions().value(index)->text().section(QLatin1Char('\t'), 0, 0);
}

QString DialogText(const char* labelName) {
    const auto dialog = OpenDialog(QString());
    const auto* label = dialog->findChild<QLabel*>(labelName);
    return label ? label->text() : QString("<no label %1>").arg(labelName);
}

QString DialogButton(QDialogButtonBox::StandardButton which) {
    const auto dialog = OpenDialog(QString());
    const auto* box = dialog->findChild<QDialogButtonBox*>();
    const QPushButton* button = box ? box->button(which) : nullptr;
    return button ? button->text() : QString("<no button>");
}

// Whether the open dialog is Qt's own. Where the system has one (Windows),
// Qt shows that instead, in the system's language and layout.
bool QtDrawsTheOpenDialog() { return OpenDialog(QString())->findChild<QTreeView*>() != nullptr; }

constexpr char kSystemOpenDialog[] = "the system's own open dialog is shown here";

}  // namespace

// What Qt draws by itself in the window's language, and the open-file dialog
// showing whole values.
class QtDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void qtTextsAreRussian_data();
    void qtTextsAreRussian();
    void openDialogShowsWholeColumnValues();
    void tableDialogStartsInTheInputsFolder();
    void recipeDialogStartsWithTheSuggestedFile();

  private:
    // Qt's file dialog keeps its settings in the user's configuration
    // folder: here a temporary one.
    QTemporaryDir config_;
    WindowLanguage language_;
};

void QtDialogsTest::initTestCase() {
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
    QVERIFY(LoadQtRussianTexts() != nullptr);
    language_.Apply(WindowLanguage::kRussian);
}

void QtDialogsTest::qtTextsAreRussian_data() {
    QTest::addColumn<TextSource>("text");
    QTest::addColumn<QString>("russian");
    QTest::addColumn<bool>("inOpenDialog");
    QTest::newRow("message box button") << TextSource([] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Cancel);
        return box.button(QMessageBox::Cancel)->text();
    }) << "Отмена" << false;
    QTest::newRow("edit context menu")
        << TextSource([] {
               QLineEdit edit("text");
               const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
               QStringList entries;
               for (int i = 0; i < menu->actions().size(); ++i) entries.append(MenuEntry(*menu, i));
               return entries.join('|');
           })
        << "&Отменить действие|&Повторить действие||&Вырезать|&Копировать|В&ставить|Удалить||"
           "Выделить всё"
        << false;
    QTest::newRow("log context menu, copy") << TextSource([] {
        TLogView log;
        const std::unique_ptr<QMenu> menu(log.CreateContextMenu());
        return MenuEntry(*menu, 0);
    }) << "&Копировать" << false;
    QTest::newRow("log context menu, select all") << TextSource([] {
        TLogView log;
        const std::unique_ptr<QMenu> menu(log.CreateContextMenu());
        return MenuEntry(*menu, 1);
    }) << "Выделить всё" << false;
    QTest::newRow("open dialog, folder")
        << TextSource([] { return DialogText("lookInLabel"); }) << "Перейти к:" << true;
    QTest::newRow("open dialog, file name")
        << TextSource([] { return DialogText("fileNameLabel"); }) << "&Имя файла:" << true;
    QTest::newRow("open dialog, open")
        << TextSource([] { return DialogButton(QDialogButtonBox::Open); }) << "&Открыть" << true;
    QTest::newRow("open dialog, cancel")
        << TextSource([] { return DialogButton(QDialogButtonBox::Cancel); }) << "Отмена" << true;
}

void QtDialogsTest::qtTextsAreRussian() {
    QFETCH(TextSource, text);
    QFETCH(QString, russian);
    QFETCH(bool, inOpenDialog);
    if (inOpenDialog && !QtDrawsTheOpenDialog()) QSKIP(kSystemOpenDialog);
    QCOMPARE(text(), russian);
}

void QtDialogsTest::openDialogShowsWholeColumnValues() {
    if (!QtDrawsTheOpenDialog()) QSKIP(kSystemOpenDialog);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("Data"));
    QFile unitFile(dir.filePath("export_descr_unit.txt"));
    QVERIFY(unitFile.open(QIODevice::WriteOnly));
    unitFile.write(QByteArray(633000, ' '));  // shown as some 618 KiB
    unitFile.close();
    QFile(dir.filePath("notes.txt")).open(QIODevice::WriteOnly);  // filtered out

    const auto dialog = OpenDialog(dir.path());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto* view = dialog->findChild<QTreeView*>("treeView");
    QVERIFY(view != nullptr);
    QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 2);
    // A folder's type in the dialog's language.
    const QModelIndexList folder = view->model()->match(
        view->model()->index(0, 0, view->rootIndex()), Qt::DisplayRole, "Data");
    QCOMPARE(folder.size(), 1);
    QCOMPARE(folder[0].siblingAtColumn(2).data().toString(), QString("Папка"));

    // Item views leave this margin on both sides of a text and elide what
    // does not fit between them.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QFontMetrics metrics = view->fontMetrics();
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < view->model()->columnCount(view->rootIndex()); ++column) {
            const QModelIndex index = view->model()->index(row, column, view->rootIndex());
            const QString text = index.data().toString();
            int needed = metrics.horizontalAdvance(text) + 2 * margin;
            if (column == 0) needed += view->iconSize().width() + margin;
            QTRY_VERIFY2(view->visualRect(index).width() >= needed,
                         qPrintable(QString("\"%1\" needs %2 pixels, has %3")
                                        .arg(text)
                                        .arg(needed)
                                        .arg(view->visualRect(index).width())));
        }
    }
}

// The save dialog of the preview table starts in the input's folder with the
// suggested name, and offers the kinds of CSV, the one asked for first; Windows'
// own dialog takes the folder only when it is given on its own.
void QtDialogsTest::tableDialogStartsInTheInputsFolder() {
    QTemporaryDir dir;
    const QString suggested = QDir(dir.path()).filePath("export_descr_unit.csv");
    const std::unique_ptr<QFileDialog> dialog(
        QtUserDialogs::CreateTableDialog(nullptr, "Сохранить таблицу", suggested,
                                         {"CSV (запятая)", "CSV для Excel (точка с запятой)"}, 1));
    QCOMPARE(QDir(dialog->directory()).absolutePath(), QDir(dir.path()).absolutePath());
    // Windows' own dialog tells the file chosen only once it was shown.
    if (dialog->findChild<QTreeView*>()) {
        QCOMPARE(dialog->selectedFiles().value(0),
                 QDir(dir.path()).absoluteFilePath("export_descr_unit.csv"));
    }
    QCOMPARE(dialog->nameFilters(),
             QStringList({"CSV (запятая) (*.csv)", "CSV для Excel (точка с запятой) (*.csv)"}));
    QCOMPARE(dialog->selectedNameFilter(), QString("CSV для Excel (точка с запятой) (*.csv)"));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
}

// The recipe's save dialog starts with the suggested file in its folder,
// offers recipes alone and gives a name typed without an extension ".toml".
void QtDialogsTest::recipeDialogStartsWithTheSuggestedFile() {
    QTemporaryDir dir;
    const QString suggested = QDir(dir.path()).filePath("recipe.toml");
    const std::unique_ptr<QFileDialog> dialog(QtUserDialogs::CreateSaveDialog(
        nullptr, "Сохранить рецепт", suggested, "Рецепт UnitBatch", "*.toml"));
    QCOMPARE(QDir(dialog->directory()).absolutePath(), QDir(dir.path()).absolutePath());
    if (dialog->findChild<QTreeView*>()) {
        QCOMPARE(dialog->selectedFiles().value(0),
                 QDir(dir.path()).absoluteFilePath("recipe.toml"));
    }
    QCOMPARE(dialog->nameFilters(), QStringList({"Рецепт UnitBatch (*.toml)"}));
    QCOMPARE(dialog->defaultSuffix(), QString("toml"));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
}

QTEST_MAIN(QtDialogsTest)
#include "tst_qt_dialogs.moc"
