#pragma once

#include <QString>
#include <QTranslator>
#include <memory>

namespace unitbatch {

// The language of the window's texts: Russian, the texts as the sources write
// them, with Qt's own texts in Russian; or English, the translation built
// into the program (translations/unitbatch_en.ts), with Qt's own English
// texts. A choice applies at once: the application and its windows get a
// LanguageChange event. While it lives it owns the translators it installed.
class WindowLanguage {
  public:
    static const QString kRussian;  // "ru"
    static const QString kEnglish;  // "en"

    WindowLanguage() = default;
    ~WindowLanguage();
    WindowLanguage(const WindowLanguage&) = delete;
    WindowLanguage& operator=(const WindowLanguage&) = delete;

    // `code` is kRussian or kEnglish; any other code is Russian.
    void Apply(const QString& code);
    const QString& Current() const { return current_; }

  private:
    void Remove();

    QString current_;
    std::unique_ptr<QTranslator> windowTexts_;
    std::unique_ptr<QTranslator> qtTexts_;
};

}  // namespace unitbatch
