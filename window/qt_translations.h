#pragma once

class QCoreApplication;

namespace unitbatch {

// Installs Qt's own Russian texts (qtbase_ru.qm, from the program's resources
// where the build compiled it in, otherwise from Qt's translations folder) in
// `application`, so that what Qt draws by itself, such as the
// open-file dialog, standard buttons and context menus, speaks the window's
// language. Returns false when the file is missing; Qt's English texts stay.
bool InstallQtRussianTexts(QCoreApplication& application);

}  // namespace unitbatch
