// A run on its own thread: what it reports reaches the window's thread in
// order and whole, and stopping it, by its button or by closing the window,
// leaves no file behind and an earlier output as it was.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

#include "gated_file_system.h"
#include "platform/file_system.h"
#include "run_thread.h"
#include "scripted_dialogs.h"
#include "unit1.h"
#include "unit_text.h"
#include "window_controls.h"

using namespace unitbatch;

namespace {

// When the file cannot be opened, the result is a marker naming the path, so a failed comparison
// shows which file was missing.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<cannot open ") + path.toUtf8() + ">";
    return file.readAll();
}

// QFile::copy does not overwrite, so each test copies into a fresh QTemporaryDir.
QString CopyFixture(const QTemporaryDir& dir, const char* fixture) {
    const QString path = dir.filePath("export_descr_unit.txt");
    QFile::copy(QString(UNITBATCH_WINDOW_FIXTURES "/") + fixture, path);
    return path;
}

// Where a run writes its result: beside the input, under a fixed name.
QString OutputPath(const QTemporaryDir& dir) { return dir.filePath("_new_export_descr_unit.txt"); }

// Stands in the output's place before a run; a stopped run must leave these bytes as they were.
const QByteArray kEarlierOutput = "an earlier run's output\r\n";

// A failed open is silent; the later byte comparison fails instead.
void WriteEarlierOutput(const QTemporaryDir& dir) {
    QFile earlier(OutputPath(dir));
    if (earlier.open(QIODevice::WriteOnly)) earlier.write(kEarlierOutput);
}

// Hidden files are listed too, so a temporary file the run leaves can't escape the count.
QStringList FilesIn(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
}

// The log lines of a completed run of `input`, decoded.
QStringList RunLogOf(const QString& input, std::vector<ConversionSettings> rules, bool clamp) {
    const std::unique_ptr<FileSystem> files = DefaultFileSystem();
    RunThread run;
    QStringList log;
    std::optional<RunEnd> end;
    // Each Output holds its lines as one byte string plus the offsets where lines end; each line
    // is the slice from the previous end, e.g. log "abcde" with ends {2, 5} gives "ab" and "cde".
    QObject::connect(&run, &RunThread::Output, [&](const RunOutput& output) {
        std::size_t start = 0;
        for (const std::size_t lineEnd : output.lineEnds) {
            log.append(DecodeUnitText(std::string_view(output.log).substr(start, lineEnd - start)));
            start = lineEnd;
        }
    });
    // The lambda keeps the end's outcome; the spy is only used to wait for it.
    QObject::connect(&run, &RunThread::Ended, [&](const RunEnd& e) { end = e; });
    // The spy exists before Start, so an Ended emitted early is still caught.
    QSignalSpy ended(&run, &RunThread::Ended);
    run.Start(input.toStdString(), std::move(rules), clamp, *files);
    // A timeout or an outcome other than Completed yields a one-line marker, which fails the
    // caller's size and comparison checks.
    if (!ended.wait(60000) || !end || end->outcome != RunEnd::Outcome::Completed) {
        return {"<the run did not complete>"};
    }
    return log;
}

}  // namespace

// Each test builds its own RunThread or window, so no state carries between tests.
class RunThreadTest : public QObject {
    Q_OBJECT

  private slots:
    void outputComesWholeAndInOrderBeforeTheEnd();
    void stoppedRunKeepsTheEarlierOutput_data();
    void stoppedRunKeepsTheEarlierOutput();
    void closingDuringARunStopsItThenCloses();
    void windowGoneDuringARunStopsIt();
    void noticesEndTheLog_data();
    void noticesEndTheLog();
};

// What the run notices and the values it takes out of the game's limits come
// after the log's last line, in the order the run met them, each line
// beginning with "Внимание: ".
void RunThreadTest::noticesEndTheLog_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("clamp");
    QTest::addColumn<QStringList>("notices");
    const QByteArray notices = ReadBytes(UNITBATCH_WINDOW_FIXTURES "/notices.txt");
    const QByteArray units = ReadBytes(UNITBATCH_WINDOW_FIXTURES "/units.txt");
    QTest::newRow("carriage return, unfinished unit, end of input")
        << notices << false
        << QStringList{
               "Внимание: возврат каретки (байт 13) не в конце строки: прогон его отбрасывает",
               "Внимание: юнит «Slingers» начинается до строки ownership юнита «Unfinished» "
               "(строка 8): оба читаются как один юнит «Unfinished»",
               "Внимание: байт 26 (Ctrl-Z) в начале строки завершает чтение: 3 строки (85 байт) с "
               "него до конца файла не читаются и не копируются"};
    QTest::newRow("no units") << QByteArray("; no units here\r\n") << false
                              << QStringList{
                                     "Внимание: в файле нет ни одного юнита (ни одной "
                                     "строки type): прогону нечего менять"};
    QTest::newRow("a value taken out of its limits")
        << units << false
        << QStringList{
               "Внимание: Боевой дух (stat_mental 1) юнита «Конница» (строка 15) после "
               "изменения: -6 — вне пределов игры (не меньше 0)"};
    // With clamp on, the -6 morale is kept at its limit 0, so no notice is made.
    QTest::newRow("values kept within their limits") << units << true << QStringList{};
}

void RunThreadTest::noticesEndTheLog() {
    QFETCH(QByteArray, file);
    QFETCH(bool, clamp);
    QFETCH(QStringList, notices);
    QTemporaryDir dir;
    const QString input = dir.filePath("export_descr_unit.txt");
    QFile write(input);
    QVERIFY(write.open(QIODevice::WriteOnly));
    write.write(file);
    write.close();
    // One default rule is enough to trigger every notice the rows expect.
    const QStringList log = RunLogOf(input, {ConversionSettings{}}, clamp);
    // At least one line must precede the notices for the check below to index.
    QVERIFY(log.size() > notices.size());
    // The line just before the expected notices must not be a notice, so an extra notice would
    // fail here.
    QVERIFY2(!log[log.size() - notices.size() - 1].startsWith("Внимание: "),
             qPrintable(log.join('\n')));
    QCOMPARE(log.mid(log.size() - notices.size()), notices);
}

// Every line and the last status arrive, in batches, and the end comes last.
void RunThreadTest::outputComesWholeAndInOrderBeforeTheEnd() {
    QTemporaryDir dir;
    const QString input = CopyFixture(dir, "units.txt");
    const std::unique_ptr<FileSystem> files = DefaultFileSystem();
    RunThread run;
    QStringList log;
    QString status;
    QStringList events;
    std::optional<RunEnd> end;
    // Connected with the test as context, so each batch is handled on the test's thread; an empty
    // batch is never sent.
    connect(&run, &RunThread::Output, this, [&](const RunOutput& output) {
        QVERIFY(!output.Empty());
        events.append("output");
        // A batch carries a status only when one changed; the last one kept is the final status.
        if (output.status) status = DecodeUnitText(*output.status);
        std::size_t start = 0;
        for (const std::size_t lineEnd : output.lineEnds) {
            log.append(DecodeUnitText(std::string_view(output.log).substr(start, lineEnd - start)));
            start = lineEnd;
        }
    });
    connect(&run, &RunThread::Ended, this, [&](const RunEnd& e) {
        events.append("end");
        end = e;
    });
    QSignalSpy ended(&run, &RunThread::Ended);
    // Running is true as soon as Start returns, before any event is processed.
    run.Start(input.toStdString(), {ConversionSettings{}}, false, *files);
    QVERIFY(run.Running());
    QVERIFY(ended.wait(60000));

    QVERIFY(!run.Running());
    QVERIFY(end && end->outcome == RunEnd::Outcome::Completed);
    // At least one batch of output and the end.
    QVERIFY(events.size() >= 2);
    QCOMPARE(events.count("end"), 1);
    QCOMPARE(events.last(), QString("end"));
    // The first line names the output file; the notice about -6 comes after every unit line.
    QCOMPARE(log, QStringList({
                      "Файл создан :" + OutputPath(dir),
                      "type             Spearmen:      боевой дух установлен:= 10",
                      "type             Café Guard:      боевой дух установлен:= 14",
                      "type             Конница:      боевой дух установлен:= -6",
                      "Внимание: Боевой дух (stat_mental 1) юнита «Конница» (строка 15) после "
                      "изменения: -6 — вне пределов игры (не меньше 0)",
                  }));
    QCOMPARE(status, QString("Анализ завершен"));
    QCOMPARE(ReadBytes(OutputPath(dir)),
             ReadBytes(UNITBATCH_WINDOW_FIXTURES "/units_expected.txt"));
    // Nothing comes after the end.
    QTest::qWait(2 * RunThread::kBatchIntervalMs);
    // The last event is still the end, so no batch arrived after it.
    QCOMPARE(events.last(), QString("end"));
}

void RunThreadTest::stoppedRunKeepsTheEarlierOutput_data() {
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("clicked") << false;
    QTest::newRow("Space on the focused button") << true;
}

// "Остановить" stops the run: its temporary file goes, the earlier output
// stays, the log says that no file was made, and the window is back in the
// state after a run.
void RunThreadTest::stoppedRunKeepsTheEarlierOutput() {
    QFETCH(bool, byKeyboard);
    QTemporaryDir dir;
    const QString input = CopyFixture(dir, "units.txt");
    WriteEarlierOutput(dir);
    // The gated file system lets the test hold the run at a point under way and let it go on with
    // Open.
    GatedFileSystem files;
    ScriptedDialogs dialogs;
    TForm1 form(dialogs, files);
    const WindowControls c(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    c.Edit1->setText(input);
    QSignalSpy finished(&form, &TForm1::RunFinished);
    c.Button1->click();
    // Past this the run is held, so the window is checked in its running state.
    QVERIFY(files.WaitUntilReached());
    // Under way: its temporary file is there beside the earlier output.
    QCOMPARE(FilesIn(dir).size(), 3);
    QVERIFY(form.IsRunning());
    QCOMPARE(c.Button1->text(), QString("Остановить"));
    QVERIFY(c.Button1->isEnabled());

    if (byKeyboard) {
        // After its click the button has the focus, so Space reaches it.
        QCOMPARE(QApplication::focusWidget(), c.Button1);
        QTest::keyClick(c.Button1, Qt::Key_Space);
    } else {
        QTest::mouseClick(c.Button1, Qt::LeftButton);
    }
    // Releases the held run so it can see the stop and end; without it finished would wait in
    // vain.
    files.Open();
    QVERIFY(finished.wait(60000));

    QVERIFY(!form.IsRunning());
    QCOMPARE(c.Memo2->Lines().first(), "Файл не создан :" + OutputPath(dir));
    QCOMPARE(c.Memo2->Lines().last(), QString("Остановлено пользователем: файл не создан"));
    QCOMPARE(ReadBytes(OutputPath(dir)), kEarlierOutput);
    // The temporary file is gone and only the input and the earlier output remain.
    QCOMPARE(FilesIn(dir), QStringList({"_new_export_descr_unit.txt", "export_descr_unit.txt"}));
    QVERIFY(dialogs.stopBoxes.isEmpty());
    QVERIFY(dialogs.errorDialogs.isEmpty());
    QCOMPARE(c.Button1->text(), QString("Приступить к преобразованию"));
    // After a run Button1 stays disabled until newConversionButton is pressed.
    QVERIFY(!c.Button1->isEnabled());
    QVERIFY(c.Button2->isEnabled());
    QVERIFY(c.newConversionButton->isEnabled());
    QVERIFY(c.Panel4->isVisible());

    // A new conversion after it runs to its end.
    QTest::mouseClick(c.newConversionButton, Qt::LeftButton);
    // The gate is opened before the new run starts, so it runs to its end.
    files.Open();
    QVERIFY(ClickAndWaitForRun(form, c.Button1));
    QCOMPARE(ReadBytes(OutputPath(dir)),
             ReadBytes(UNITBATCH_WINDOW_FIXTURES "/units_expected.txt"));
}

// The close box during a run stops the run, and the window closes at once.
void RunThreadTest::closingDuringARunStopsItThenCloses() {
    QTemporaryDir dir;
    const QString input = CopyFixture(dir, "units.txt");
    WriteEarlierOutput(dir);
    GatedFileSystem files;
    ScriptedDialogs dialogs;
    TForm1 form(dialogs, files);
    // Closing waits for the run, and no test code can call Open then; the gate lets itself go once
    // a stop is requested.
    files.ReleaseOnStop(&form.Run().StopRequested());
    const WindowControls c(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    c.Edit1->setText(input);
    c.Button1->click();
    QVERIFY(files.WaitUntilReached());

    // close returns only after the run has stopped, so IsRunning is false right after.
    QVERIFY(form.close());
    QVERIFY(!form.isVisible());
    QVERIFY(!form.IsRunning());
    QCOMPARE(ReadBytes(OutputPath(dir)), kEarlierOutput);
    QCOMPARE(FilesIn(dir), QStringList({"_new_export_descr_unit.txt", "export_descr_unit.txt"}));
    QCOMPARE(c.Memo2->Lines().last(), QString("Остановлено пользователем: файл не создан"));
    QVERIFY(dialogs.stopBoxes.isEmpty());
    // Nothing more arrives for the closed window.
    QTest::qWait(2 * RunThread::kBatchIntervalMs);
    // The log's last line is still the stop message after two batch intervals.
    QCOMPARE(c.Memo2->Lines().last(), QString("Остановлено пользователем: файл не создан"));
}

// A window destroyed while its run goes stops the run and waits for it.
void RunThreadTest::windowGoneDuringARunStopsIt() {
    QTemporaryDir dir;
    const QString input = CopyFixture(dir, "units.txt");
    WriteEarlierOutput(dir);
    GatedFileSystem files;
    ScriptedDialogs dialogs;
    {
        // The form is destroyed at the end of this block while the run is held; ReleaseOnStop lets
        // the run end when the destroyed form stops it.
        TForm1 form(dialogs, files);
        files.ReleaseOnStop(&form.Run().StopRequested());
        WindowControls(form).Edit1->setText(input);
        WindowControls(form).Button1->click();
        QVERIFY(files.WaitUntilReached());
    }
    // Handles whatever was still queued for the destroyed form before the files are checked.
    QCoreApplication::processEvents();
    QCOMPARE(ReadBytes(OutputPath(dir)), kEarlierOutput);
    QCOMPARE(FilesIn(dir), QStringList({"_new_export_descr_unit.txt", "export_descr_unit.txt"}));
}

QTEST_MAIN(RunThreadTest)
#include "tst_run_thread.moc"
