#pragma once

#include <QString>
#include <optional>

#include "conversion_settings.h"

class QSettings;

namespace unitbatch {

// What the window remembers from one start to the next, in a QSettings
// store: the input path, the folder the open dialog last chose, the
// settings, and the language of the window's texts.
class WindowMemory {
  public:
    explicit WindowMemory(QSettings& store) : store_(store) {}

    QString Path() const;
    void SetPath(const QString& path);
    QString Folder() const;
    void SetFolder(const QString& folder);
    // The settings, none until some were stored. What the store lacks or
    // holds in a form no setting takes keeps the engine's default.
    std::optional<ConversionSettings> Settings() const;
    void SetSettings(const ConversionSettings& settings);
    // Forgets the settings: the next start shows the engine's defaults.
    void ForgetSettings();
    // A language code ("ru", "en"); empty until one was chosen.
    QString Language() const;
    void SetLanguage(const QString& language);

  private:
    QSettings& store_;
};

}  // namespace unitbatch
