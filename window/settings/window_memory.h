#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "conversion_settings.h"
#include "recipe/recipe.h"

class QSettings;

namespace unitbatch {

// What the window remembers from one start to the next, in a QSettings
// store: the input path, the folder the open dialog last chose, the recipe
// (its rules and options) with the rule selected, the language of the
// window's texts, and where the preview's own window was.
class WindowMemory {
  public:
    explicit WindowMemory(QSettings& store) : store_(store) {}

    struct RememberedRecipe {
        Recipe recipe;
        int selected = 0;  // the rule the pages show
    };

    QString Path() const;
    void SetPath(const QString& path);
    QString Folder() const;
    void SetFolder(const QString& folder);
    // The recipe, none until one was stored; kept as the companion's recipe
    // file says it (WriteRecipe). A recipe the store holds in a form the
    // companion's reader does not take is none. A store of an earlier version
    // of the window holds the settings of one rule instead (Settings): that
    // rule.
    std::optional<RememberedRecipe> Rules() const;
    void SetRules(const Recipe& recipe, int selected);
    // The settings of one rule as earlier versions of the window stored
    // them, none when there are none. What the store lacks or holds in a form
    // no setting takes keeps the engine's default.
    std::optional<ConversionSettings> Settings() const;
    // Forgets the recipe: the next start shows the engine's defaults.
    void ForgetSettings();
    // The geometry of the preview's own window (QWidget::saveGeometry);
    // empty until it was stored.
    QByteArray PreviewGeometry() const;
    void SetPreviewGeometry(const QByteArray& geometry);
    // A language code ("ru", "en"); empty until one was chosen.
    QString Language() const;
    void SetLanguage(const QString& language);

  private:
    QSettings& store_;
};

}  // namespace unitbatch
