#include "qt_translations.h"

#include <QLibraryInfo>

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

std::unique_ptr<QTranslator> LoadQtRussianTexts() {
    auto translator = std::make_unique<QtRussianTexts>();
    // The program's own copy first (a build for Windows carries one, as
    // nothing there has Qt's translations folder), then Qt's folder.
    if (translator->load(QStringLiteral("qtbase_ru"), QStringLiteral(":/qt_translations")) ||
        translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return translator;
    }
    return nullptr;
}

}  // namespace unitbatch
