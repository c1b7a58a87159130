#pragma once

#include <QTranslator>
#include <memory>

namespace unitbatch {

// Qt's own Russian texts (qtbase_ru.qm, from the program's resources where
// the build compiled it in, otherwise from Qt's translations folder), so
// that what Qt draws by itself, such as the open-file dialog, standard
// buttons and context menus, speaks the window's language. Null when the
// file is missing: Qt's English texts stay.
std::unique_ptr<QTranslator> LoadQtRussianTexts();

}  // namespace unitbatch
