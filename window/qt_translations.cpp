#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace unitbatch {
namespace {

// Qt's Russian texts as Qt ships them, where a few words that this Qt
// version looks up under a newer name (the file dialog's "Folder" and
// "Drive") are still filed under their older one.
class QtRussianTexts : public QTranslator {
  public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (text.isEmpty() && qstrcmp(context, "QAbstractFileIconProvider") == 0) {
            text = QTranslator::translate("QFileDialog", sourceText, disambiguation, n);
        }
        return text;
    }
};

}  // namespace

bool InstallQtRussianTexts(QCoreApplication& application) {
    auto* translator = new QtRussianTexts(&application);
    // The program's own copy first (a build for Windows carries one, as
    // nothing there has Qt's translations folder), then Qt's folder.
    const bool loaded =
        translator->load(QStringLiteral("qtbase_ru"), QStringLiteral(":/qt_translations")) ||
        translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!loaded || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

}  // namespace unitbatch
