#include <QApplication>
#include <QStyleFactory>

#include "qt_translations.h"
#include "qt_user_dialogs.h"
#include "unit1.h"

// The program takes no arguments and keeps no state: every start opens the
// one window with its initial values.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Windows' own look where Qt has it (on Windows), otherwise the classic
    // style. Both draw group box captions in the frame line, which the
    // window's layout counts on.
    QStyle* style = QStyleFactory::create(QStringLiteral("windowsvista"));
    if (!style) style = QStyleFactory::create(QStringLiteral("Windows"));
    if (style) QApplication::setStyle(style);
    // Without the file the dialogs Qt draws stay in English; the window works.
    unitbatch::InstallQtRussianTexts(application);
    unitbatch::QtUserDialogs dialogs;
    unitbatch::TForm1 form(dialogs);
    form.show();
    return QApplication::exec();
}
