#include <QAccessible>
#include <QCloseEvent>
#include <QComboBox>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <cerrno>

#include "command_line.h"
#include "faulty_file_system.h"
#include "log_view.h"
#include "preview_page.h"
#include "scripted_dialogs.h"
#include "spin_edit.h"
#include "unit1.h"
#include "window_controls.h"

using namespace unitbatch;

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<cannot open ") + path.toUtf8() + ">";
    return file.readAll();
}

// Copies a fixture into `dir` under the name the game gives the unit file.
QString CopyFixture(const QTemporaryDir& dir, const char* fixture) {
    const QString path = dir.filePath("export_descr_unit.txt");
    QFile::copy(QString(UNITBATCH_WINDOW_FIXTURES "/") + fixture, path);
    return path;
}

QString OutputPath(const QTemporaryDir& dir) { return dir.filePath("_new_export_descr_unit.txt"); }

enum class State { SettingUp, Finished, StoppedByError };

void VerifyState(const TForm1& form, State state) {
    const WindowControls c(form);
    const bool settingUp = state == State::SettingUp;
    QVERIFY(!form.IsRunning());
    QCOMPARE(c.Button1->text(), QString("Приступить к преобразованию"));
    QCOMPARE(c.Panel4->isVisible(), !settingUp);
    QCOMPARE(c.GroupBox1->isEnabled(), settingUp);
    QCOMPARE(c.ComboBox1->isEnabled(), settingUp);  // with its group box
    QCOMPARE(c.Button1->isEnabled(), settingUp);
    // "Выход" is never left disabled after a run, not even after an error;
    // "Новое преобразование" leads back to the settings after either.
    QCOMPARE(c.Button2->isEnabled(), true);
    QCOMPARE(c.newConversionButton->isVisible(), !settingUp);
    if (!settingUp) QCOMPARE(c.newConversionButton->isEnabled(), true);
    // The log panel takes the place of the settings pages.
    QCOMPARE(c.PageControl1->isVisible(), settingUp);
    QCOMPARE(c.PageControl1->isEnabled(), true);
}

}  // namespace

// The three buttons: browsing, the checks before a run, the run and its end.
class FormCommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void browseFillsThePathAndRemembersTheFolder();
    void browseOpensWhereThePathIs_data();
    void browseOpensWhereThePathIs();
    void browseCancelledKeepsThePath();
    void quotedPathIsReadWithoutItsQuotes();
    void droppedFileSetsThePath_data();
    void droppedFileSetsThePath();
    void commandLineFileStartsInThePathField();
    void wrongPathShowsTheDialogAndChangesNothing_data();
    void wrongPathShowsTheDialogAndChangesNothing();
    void runWritesTheOutputAndFillsTheLog();
    void tabbedTypeLinesTakeOneRowEach();
    void engineErrorStopsTheWindowWithItsMessage();
    void folderSyncFailureSaysTheNewFileIsInPlace();
    void newConversionKeepsTheSettingsAndReplacesTheOutput();
    void exitButtonClosesTheWindow();
    void factionsFromFileFillTheFactionList();

  private:
    ScriptedDialogs dialogs_;
};

void FormCommandsTest::browseFillsThePathAndRemembersTheFolder() {
    QTemporaryDir dir;
    const QString chosen = dir.filePath("export_descr_unit.txt");
    dialogs_ = {};
    dialogs_.fileAnswers = {chosen, std::nullopt};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    QTest::mouseClick(c.BitBtn1, Qt::LeftButton);
    QCOMPARE(c.Edit1->text(), QDir::toNativeSeparators(chosen));
    c.Edit1->clear();
    QTest::mouseClick(c.BitBtn1, Qt::LeftButton);

    QCOMPARE(dialogs_.fileRequests.size(), 2);
    const ScriptedDialogs::FileRequest& first = dialogs_.fileRequests[0];
    QCOMPARE(first.title, QString("Открыть export_descr_unit.txt"));
    QCOMPARE(first.filterName, QString("Export_descr_unit.txt"));
    QCOMPARE(first.pattern, QString("export_descr_unit.txt"));
    // The first time, with no path in the field: the user's documents.
    QCOMPARE(first.folder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // Then the folder chosen last.
    QCOMPARE(dialogs_.fileRequests[1].folder, QDir(dir.path()).absolutePath());
}

// "Обзор..." opens in the folder of the path in the field, quoted or not, and
// in the folder chosen last when that folder is not there.
void FormCommandsTest::browseOpensWhereThePathIs_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("opensIn");
    QTest::newRow("a file") << "%1/export_descr_unit.txt"
                            << "%1";
    QTest::newRow("a file not there yet") << "%1/sub/nothing.txt"
                                          << "%1/sub";
    QTest::newRow("a folder") << "%1/sub"
                              << "%1/sub";
    QTest::newRow("in quotes") << "\"%1/sub/export_descr_unit.txt\""
                               << "%1/sub";
    QTest::newRow("a folder that is not there") << "%1/gone/export_descr_unit.txt"
                                                << "<last>";
}

void FormCommandsTest::browseOpensWhereThePathIs() {
    QFETCH(QString, typed);
    QFETCH(QString, opensIn);
    QTemporaryDir dir;
    QTemporaryDir last;
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    const QString root = QDir(dir.path()).absolutePath();
    dialogs_ = {};
    dialogs_.fileAnswers = {last.filePath("export_descr_unit.txt"), std::nullopt};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    QTest::mouseClick(c.BitBtn1, Qt::LeftButton);
    c.Edit1->setText(typed.arg(root));
    QTest::mouseClick(c.BitBtn1, Qt::LeftButton);
    QCOMPARE(dialogs_.fileRequests.size(), 2);
    const QString expected =
        opensIn == "<last>" ? QDir(last.path()).absolutePath() : opensIn.arg(root);
    QCOMPARE(dialogs_.fileRequests[1].folder, expected);
}

void FormCommandsTest::browseCancelledKeepsThePath() {
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    c.Edit1->setText("typed by hand");
    QTest::mouseClick(c.BitBtn1, Qt::LeftButton);
    QCOMPARE(dialogs_.fileRequests.size(), 1);
    QCOMPARE(c.Edit1->text(), QString("typed by hand"));
}

void FormCommandsTest::wrongPathShowsTheDialogAndChangesNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty") << "empty";
    QTest::newRow("missing file") << "missing";
    QTest::newRow("directory") << "directory";
    QTest::newRow("existing file with a blank after it") << "blank";
}

void FormCommandsTest::wrongPathShowsTheDialogAndChangesNothing() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString file = CopyFixture(dir, "units.txt");
    QString path;
    if (kind == "missing") path = dir.filePath("nothing_here.txt");
    if (kind == "directory") path = dir.path();
    if (kind == "blank") path = file + " ";

    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.show();
    c.Edit1->setText(path);
    QTest::mouseClick(c.Button1, Qt::LeftButton);

    QCOMPARE(dialogs_.errorDialogs.size(), 1);
    QCOMPARE(dialogs_.errorDialogs[0].first, QString("UnitBatch"));
    QCOMPARE(dialogs_.errorDialogs[0].second, QString("Необходимо указать корректное имя файла"));
    QVERIFY(dialogs_.stopBoxes.isEmpty());
    VerifyState(form, State::SettingUp);
    QCOMPARE(c.Edit1->text(), path);
    QVERIFY(c.Memo2->Text().isEmpty());
    QVERIFY(!QFile::exists(OutputPath(dir)));
    QVERIFY(form.isVisible());
}

void FormCommandsTest::runWritesTheOutputAndFillsTheLog() {
    QTemporaryDir dir;
    const QString input = CopyFixture(dir, "units.txt");
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.show();
    c.Edit1->setText(input);
    QVERIFY(ClickAndWaitForRun(form, c.Button1));

    QCOMPARE(ReadBytes(OutputPath(dir)),
             ReadBytes(UNITBATCH_WINDOW_FIXTURES "/units_expected.txt"));
    QCOMPARE(ReadBytes(input), ReadBytes(UNITBATCH_WINDOW_FIXTURES "/units.txt"));
    // Unit names are shown decoded: Latin-1 and UTF-8 bytes side by side.
    const QStringList expectedLog = {
        "Файл создан :" + OutputPath(dir),
        "type             Spearmen:      боевой дух установлен:= 10",
        "type             Café Guard:      боевой дух установлен:= 14",
        "type             Конница:      боевой дух установлен:= -6",
        // After the last line, the values the game cannot use.
        "Внимание: Боевой дух (stat_mental 1) юнита «Конница» (строка 15) после изменения: -6 "
        "— вне пределов игры (не меньше 0)",
    };
    QCOMPARE(c.Memo2->Text().split('\n'), expectedLog);
    // A screen reader reads the same log, named by its label.
    QAccessibleInterface* log = QAccessible::queryAccessibleInterface(c.Memo2);
    QVERIFY(log != nullptr && log->textInterface() != nullptr);
    QCOMPARE(log->text(QAccessible::Name), QString("Лог преобразования:"));
    QCOMPARE(log->textInterface()->text(0, log->textInterface()->characterCount()),
             expectedLog.join('\n'));
    QCOMPARE(c.Label10->text(), QString("Анализ завершен"));
    VerifyState(form, State::Finished);
    QVERIFY(dialogs_.errorDialogs.isEmpty());
    QVERIFY(dialogs_.stopBoxes.isEmpty());
    QVERIFY(form.isVisible());
}

void FormCommandsTest::tabbedTypeLinesTakeOneRowEach() {
    QTemporaryDir dir;
    const QString input = CopyFixture(dir, "tabbed_units.txt");
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    c.Edit1->setText(input);
    QVERIFY(ClickAndWaitForRun(form, c.Button1));

    const QStringList expectedLog = {
        "Файл создан :" + OutputPath(dir),
        "type\t\t\t\tSellswords of the Eastern Desert:      боевой дух установлен:= 22",
        "type\t\t\t\tHellenic Heavy Cavalry Mercenaries:      боевой дух установлен:= 12",
        "type\t\t\t\tScorpion:      боевой дух установлен:= 6",
        "type\t\t\t\tPharaoh's Bowmen:      боевой дух установлен:= 18",
    };
    QCOMPARE(c.Memo2->Lines(), expectedLog);
    // The log shows one row per line: the last one is drawn in the fifth row
    // and nothing below it.
    const QImage image = c.Memo2->viewport()->grab().toImage();
    const QRgb background = c.Memo2->viewport()->palette().color(QPalette::Base).rgb();
    int lowest = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) lowest = y;
        }
    }
    const int lineSpacing = c.Memo2->fontMetrics().lineSpacing();
    const int rowsBottom = 2 + int(expectedLog.size()) * lineSpacing;
    QVERIFY2(lowest < rowsBottom && lowest >= rowsBottom - lineSpacing,
             qPrintable(QString("lowest text row %1, rows end at %2").arg(lowest).arg(rowsBottom)));
}

void FormCommandsTest::engineErrorStopsTheWindowWithItsMessage() {
    QTemporaryDir dir;
    const QString input = CopyFixture(dir, "bad_morale.txt");
    const QByteArray earlierOutput = "an earlier run's output\r\n";
    {
        QFile earlier(OutputPath(dir));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write(earlierOutput);
    }
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.show();
    c.Edit1->setText(input);
    QVERIFY(ClickAndWaitForRun(form, c.Button1));

    QCOMPARE(dialogs_.stopBoxes.size(), 1);
    QCOMPARE(dialogs_.stopBoxes[0].first, QString("UnitBatch"));
    QCOMPARE(dialogs_.stopBoxes[0].second, QString("'abc' is not a valid integer value."));
    // Under it, the line that caused the error.
    QCOMPARE(dialogs_.stopBoxDetails, QList<QString>({"строка 5: stat_mental abc, 1"}));
    QVERIFY(dialogs_.errorDialogs.isEmpty());
    VerifyState(form, State::StoppedByError);
    QCOMPARE(c.Label10->text(), QString("Анализ юнита: \"type             Broken\""));
    // The log keeps what came before the error, and both its first line and
    // its last say that no file was written.
    const QStringList expectedLog = {
        "Файл не создан :" + OutputPath(dir),
        "type             Archers:      боевой дух установлен:= 8",
        "Файл не создан: 'abc' is not a valid integer value",
    };
    QCOMPARE(c.Memo2->Text().split('\n'), expectedLog);
    // The earlier output is kept as it was, and no temporary file is left.
    QCOMPARE(ReadBytes(OutputPath(dir)), earlierOutput);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"_new_export_descr_unit.txt", "export_descr_unit.txt"}));

    // The close box still works after the error, and so does "Выход".
    QTest::mouseClick(c.Button2, Qt::LeftButton);
    QVERIFY(!form.isVisible());
}

// A failing sync of the output's folder comes after the rename: the error is
// shown, but the log says that the new file was created, and it is there.
void FormCommandsTest::folderSyncFailureSaysTheNewFileIsInPlace() {
    QTemporaryDir dir;
    const QString input = CopyFixture(dir, "units.txt");
    faults::FaultyFileSystem files(faults::FaultPoint::SyncFolder, EIO);
    dialogs_ = {};
    TForm1 form(dialogs_, files);
    const WindowControls c(form);
    form.show();
    c.Edit1->setText(input);
    QVERIFY(ClickAndWaitForRun(form, c.Button1));

    QVERIFY(files.faultRaised());
    QCOMPARE(dialogs_.stopBoxes.size(), 1);
    VerifyState(form, State::StoppedByError);
    const QStringList log = c.Memo2->Lines();
    QCOMPARE(log.size(), 5);
    QCOMPARE(log.first(), "Файл создан :" + OutputPath(dir));
    QVERIFY2(log.last().startsWith("Файл создан, но: "), qPrintable(log.last()));
    QCOMPARE(log.last().mid(QString("Файл создан, но: ").size()) + '.',
             dialogs_.stopBoxes[0].second);
    QCOMPARE(ReadBytes(OutputPath(dir)).count("stat_mental"), 3);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"_new_export_descr_unit.txt", "export_descr_unit.txt"}));
}

// "Новое преобразование" brings the settings back as they were, the path
// with them; the log stays until the next run starts, which writes a new
// _new_ file over the last one and a log of its own.
void FormCommandsTest::newConversionKeepsTheSettingsAndReplacesTheOutput() {
    QTemporaryDir dir;
    const QString input = CopyFixture(dir, "units.txt");
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.show();
    c.Edit1->setText(input);
    c.RadioButton1->setChecked(true);
    c.SpinEdit7->SetText("12");
    QVERIFY(ClickAndWaitForRun(form, c.Button1));
    VerifyState(form, State::Finished);
    const QStringList firstLog = c.Memo2->Lines();
    QCOMPARE(firstLog.size(), 4);

    QTest::mouseClick(c.newConversionButton, Qt::LeftButton);
    VerifyState(form, State::SettingUp);
    QCOMPARE(c.Edit1->text(), input);
    QVERIFY(c.RadioButton1->isChecked());
    QCOMPARE(c.SpinEdit7->Text(), QString("12"));
    QCOMPARE(c.Memo2->Lines(), firstLog);

    c.SpinEdit7->SetText("-4");
    QVERIFY(ClickAndWaitForRun(form, c.Button1));
    VerifyState(form, State::Finished);
    const QStringList secondLog = {
        "Файл создан :" + OutputPath(dir),
        "type             Spearmen:      боевой дух установлен:= -4",
        "type             Café Guard:      боевой дух установлен:= -4",
        "type             Конница:      боевой дух установлен:= -4",
        "Внимание: Боевой дух (stat_mental 1) после изменения вне пределов игры (не меньше 0) у "
        "3 юнитов; первый — «Spearmen» (строка 3): -4",
    };
    QCOMPARE(c.Memo2->Lines(), secondLog);
    const QByteArray output = ReadBytes(OutputPath(dir));
    QCOMPARE(output.count("stat_mental  -4,"), 3);
    QCOMPARE(output.count("stat_mental  12,"), 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"_new_export_descr_unit.txt", "export_descr_unit.txt"}));
    QVERIFY(dialogs_.stopBoxes.isEmpty());
}

// A path in double quotes, as Windows Explorer copies it, names the file
// without them.
void FormCommandsTest::quotedPathIsReadWithoutItsQuotes() {
    QTemporaryDir dir;
    const QString input = CopyFixture(dir, "units.txt");
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.show();
    c.Edit1->setText('"' + QDir::toNativeSeparators(input) + '"');
    QVERIFY(ClickAndWaitForRun(form, c.Button1));
    QVERIFY(dialogs_.errorDialogs.isEmpty());
    QCOMPARE(ReadBytes(OutputPath(dir)),
             ReadBytes(UNITBATCH_WINDOW_FIXTURES "/units_expected.txt"));
}

void FormCommandsTest::droppedFileSetsThePath_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("files");
    QTest::addColumn<bool>("taken");
    QTest::newRow("on the window") << "Form1" << 1 << true;
    QTest::newRow("on the path field") << "Edit1" << 1 << true;
    QTest::newRow("on the faction list") << "Memo1" << 1 << false;
    QTest::newRow("two files") << "Form1" << 2 << false;
}

// A file dropped on the window, or on its path field, takes the path
// field's place and fills the preview; two files at once are no input.
void FormCommandsTest::droppedFileSetsThePath() {
    QFETCH(QString, target);
    QFETCH(int, files);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    const QString input = CopyFixture(dir, "units.txt");
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget* on =
        target == "Form1" ? static_cast<QWidget*>(&form) : form.findChild<QWidget*>(target);
    if (target == "Memo1") {
        // The list takes a drop of its own, as text: not the window's.
        c.PageControl1->setCurrentWidget(c.TabSheet1);
        c.CheckBox1->setChecked(true);
        c.CheckBox4->setChecked(true);
        on = c.Memo1->viewport();
    }
    QMimeData data;
    QList<QUrl> urls = {QUrl::fromLocalFile(input)};
    if (files == 2) urls.append(QUrl::fromLocalFile(dir.filePath("other.txt")));
    data.setUrls(urls);
    const QPoint at = on->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(on, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(on, &drop);

    QCOMPARE(c.Edit1->text(), taken ? QDir::toNativeSeparators(input) : QString());
    QCOMPARE(form.Preview().Path(), taken ? QDir::toNativeSeparators(input) : QString());
}

// `unitbatch FILE` starts with FILE in the path field and its preview.
void FormCommandsTest::commandLineFileStartsInThePathField() {
    const QString input = UNITBATCH_WINDOW_FIXTURES "/units.txt";
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    QVERIFY(parser.parse({"unitbatch", input}));
    QCOMPARE(InputFileArgument(parser), input);
    QVERIFY(parser.parse({"unitbatch"}));
    QCOMPARE(InputFileArgument(parser), QString());

    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    QSignalSpy shown(&form.Preview(), &PreviewPage::Shown);
    QVERIFY(parser.parse({"unitbatch", input}));
    form.OpenFile(InputFileArgument(parser));
    QCOMPARE(c.Edit1->text(), input);
    QVERIFY(shown.wait(20000));
    QCOMPARE(c.previewTable->model()->rowCount(), 3);

    const char* help[] = {"unitbatch", "--help"};
    const char* version[] = {"unitbatch", "x", "-v"};
    const char* file[] = {"unitbatch", "export_descr_unit.txt"};
    const char* afterDashes[] = {"unitbatch", "--", "--help"};
    QVERIFY(AsksOnlyForText(2, help));
    QVERIFY(AsksOnlyForText(3, version));
    QVERIFY(!AsksOnlyForText(2, file));
    QVERIFY(!AsksOnlyForText(3, afterDashes));
}

void FormCommandsTest::exitButtonClosesTheWindow() {
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.show();
    QVERIFY(form.isVisible());
    QTest::mouseClick(c.Button2, Qt::LeftButton);
    QVERIFY(!form.isVisible());
}

// "Фракции из файла" puts the factions of the file's ownership lines in the
// faction list, in the order the file first names them, each once; without a
// file, or with no faction in it, it says so and the list stays.
void FormCommandsTest::factionsFromFileFillTheFactionList() {
    QTemporaryDir dir;
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    auto* button = form.findChild<QPushButton*>("factionsFromFileButton");
    QVERIFY(!button->isEnabled());  // with the faction filter off
    c.CheckBox1->setChecked(true);
    c.CheckBox4->setChecked(true);
    QVERIFY(button->isEnabled());
    const QString before = c.Memo1->toPlainText();
    button->click();
    QCOMPARE(dialogs_.errorDialogs.size(), 1);
    QCOMPARE(dialogs_.errorDialogs[0].first, QString("UnitBatch"));
    QCOMPARE(dialogs_.errorDialogs[0].second, QString("Необходимо указать корректное имя файла"));
    QCOMPARE(c.Memo1->toPlainText(), before);

    const QString path = dir.filePath("export_descr_unit.txt");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "; ownership carthage\r\ntype a\r\nownership  Egypt , slave,,\r\n"
            "type b\nownership gauls, egypt\nrebalance_statblock\n"
            "type c\nOwnership numidia,SLAVE\n");
    }
    c.Edit1->setText('"' + path + '"');
    button->click();
    QCOMPARE(dialogs_.errorDialogs.size(), 1);
    QCOMPARE(c.Memo1->toPlainText(), QString("egypt\nslave\ngauls\nnumidia"));
    const std::vector<std::string> factions = {"egypt", "slave", "gauls", "numidia"};
    QCOMPARE(form.Settings().factions, factions);

    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("type a\n");
    }
    button->click();
    QCOMPARE(dialogs_.errorDialogs.size(), 2);
    QCOMPARE(form.Settings().factions, factions);
}

QTEST_MAIN(FormCommandsTest)
#include "tst_form_commands.moc"
