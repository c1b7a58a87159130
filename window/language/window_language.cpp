/*
 * Installs the Qt translators for the window's language and removes them again. Apply maps any
 * code other than English to Russian and returns at once when that language is already current.
 * Otherwise it removes both old translators before installing the new one: the built-in English
 * catalogue, or only Qt's own Russian texts.
 */
#include "window_language.h"

#include <QCoreApplication>

#include "qt_translations.h"

namespace unitbatch {

const QString WindowLanguage::kRussian = QStringLiteral("ru");
const QString WindowLanguage::kEnglish = QStringLiteral("en");

WindowLanguage::~WindowLanguage() { Remove(); }

void WindowLanguage::Remove() {
    for (std::unique_ptr<QTranslator>* translator : {&windowTexts_, &qtTexts_}) {
        if (*translator) QCoreApplication::removeTranslator(translator->get());
        translator->reset();
    }
}

void WindowLanguage::Apply(const QString& code) {
    const QString language = code == kEnglish ? kEnglish : kRussian;
    if (language == current_) return;
    Remove();
    current_ = language;
    if (language == kEnglish) {
        windowTexts_ = std::make_unique<QTranslator>();
        if (windowTexts_->load(QStringLiteral(":/translations/unitbatch_en.qm"))) {
            QCoreApplication::installTranslator(windowTexts_.get());
        } else {
            // A catalogue that fails to load is dropped, which leaves the source texts showing
            // while Current() still reports English.
            windowTexts_.reset();
        }
    } else {
        // The window's texts are Russian as written; only Qt's own need one.
        qtTexts_ = LoadQtRussianTexts();
        if (qtTexts_) QCoreApplication::installTranslator(qtTexts_.get());
    }
}

}  // namespace unitbatch
