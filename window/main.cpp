#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>
#include <QStyleFactory>

#include "command_line.h"
#include "qt_user_dialogs.h"
#include "unit1.h"
#include "window_language.h"
#include "window_memory.h"

namespace {

// The names QSettings files the remembered state under, and --version shows.
void NameTheApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("UnitBatch"));
    QCoreApplication::setApplicationName(QStringLiteral("unitbatch"));
    QCoreApplication::setApplicationVersion(QStringLiteral(UNITBATCH_VERSION));
}

}  // namespace

// unitbatch [--recipe=RECIPE] [FILE]: the one window, with what it remembers
// from the last start, the rules of RECIPE and FILE in its path field when
// given.
int main(int argc, char* argv[]) {
    if (unitbatch::AsksOnlyForText(argc, argv)) {
        // No window system needed: the text, in the window's language, and
        // the program ends.
        QCoreApplication application(argc, argv);
        NameTheApplication();
        // The title of the message box that shows the text on Windows. (Not
        // for the window: Qt would add it to the window's caption.)
        application.setProperty("applicationDisplayName", QStringLiteral("UnitBatch"));
        QSettings remembered;
        unitbatch::WindowLanguage language;
        language.Apply(unitbatch::WindowMemory(remembered).Language());
        QCommandLineParser parser;
        unitbatch::DescribeCommandLine(parser);
        parser.process(application);
        return 0;
    }
    QApplication application(argc, argv);
    NameTheApplication();
    QCommandLineParser parser;
    unitbatch::DescribeCommandLine(parser);
    parser.process(application);

    // Windows' own look where Qt has it (on Windows), otherwise the classic
    // style. Both draw group box captions in the frame line, which the
    // window's layout counts on.
    QStyle* style = QStyleFactory::create(QStringLiteral("windowsvista"));
    if (!style) style = QStyleFactory::create(QStringLiteral("Windows"));
    if (style) QApplication::setStyle(style);
    unitbatch::QtUserDialogs dialogs;
    unitbatch::TForm1 form(dialogs);
    // The language too: the window has its own (TForm1::SetLanguage).
    QSettings remembered;
    form.RememberIn(remembered);
    unitbatch::ApplyCommandLine(parser, form);
    form.show();
    return QApplication::exec();
}
