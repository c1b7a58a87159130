/*
 * Stores and loads what the window keeps between starts, through a QSettings it borrows. Simple
 * values sit under fixed keys. The recipe is kept as the text WriteRecipe makes, with the index of
 * the selected rule beside it. Rules falls back to Settings, which reads the older per-setting
 * keys of the settings group into one ConversionSettings. SetRules removes that group once a
 * recipe is stored, so the older form is read only until the first save.
 */
#include "window_memory.h"

#include <QSettings>
#include <cstdint>

#include "recipe/recipe_file.h"
#include "typed_lines.h"

namespace unitbatch {
namespace {

const QString kPathKey = QStringLiteral("input/path");
const QString kFolderKey = QStringLiteral("input/folder");
const QString kLanguageKey = QStringLiteral("window/language");
const QString kPreviewGeometryKey = QStringLiteral("window/preview-geometry");
const QString kRecipeKey = QStringLiteral("recipe/text");
const QString kSelectedRuleKey = QStringLiteral("recipe/selected");
// Both recipe keys live in this group, so removing it drops the text and the selection together.
const QString kRecipeGroup = QStringLiteral("recipe");
// Earlier versions: the settings of one rule under this group, each under
// the name of the companion's option that sets it where it has one.
const QString kSettingsGroup = QStringLiteral("settings");

// Each row of the tables below links a key in the settings group to the member it fills.
struct BoolField {
    const char* key;
    bool ConversionSettings::*member;
};
struct NumberField {
    const char* key;
    std::int32_t ConversionSettings::*member;
};

constexpr BoolField kBoolFields[] = {
    {"use-filter", &ConversionSettings::useFilter},
    {"category-filter", &ConversionSettings::useCategoryFilter},
    {"category-cavalry", &ConversionSettings::categoryCavalry},
    {"category-infantry", &ConversionSettings::categoryInfantry},
    {"category-siege", &ConversionSettings::categorySiege},
    {"category-handler", &ConversionSettings::categoryHandler},
    {"faction-filter", &ConversionSettings::useFactionFilter},
    {"morale-range", &ConversionSettings::useMoraleRange},
    {"cost-range", &ConversionSettings::useCostRange},
    {"turns-range", &ConversionSettings::useTurnsRange},
    {"rebalance", &ConversionSettings::changeRebalancedStats},
};

constexpr NumberField kNumberFields[] = {
    {"morale-from", &ConversionSettings::moraleFrom}, {"morale-to", &ConversionSettings::moraleTo},
    {"cost-from", &ConversionSettings::costFrom},     {"cost-to", &ConversionSettings::costTo},
    {"turns-from", &ConversionSettings::turnsFrom},   {"turns-to", &ConversionSettings::turnsTo},
    {"absolute", &ConversionSettings::absoluteValue}, {"whole", &ConversionSettings::wholePart},
    {"tenths", &ConversionSettings::tenths},
};

// The enumerations by their numbers, as the window's lists number them.
template <typename Enum>
void ReadEnum(const QSettings& store, const char* key, Enum& value) {
    bool ok = false;
    const int number = store.value(QLatin1String(key)).toInt(&ok);
    // A value that is missing or not an integer leaves the member as it was.
    if (ok) value = static_cast<Enum>(number);
}

}  // namespace

QString WindowMemory::Path() const { return store_.value(kPathKey).toString(); }
void WindowMemory::SetPath(const QString& path) { store_.setValue(kPathKey, path); }
QString WindowMemory::Folder() const { return store_.value(kFolderKey).toString(); }
void WindowMemory::SetFolder(const QString& folder) { store_.setValue(kFolderKey, folder); }
QByteArray WindowMemory::PreviewGeometry() const {
    return store_.value(kPreviewGeometryKey).toByteArray();
}
void WindowMemory::SetPreviewGeometry(const QByteArray& geometry) {
    store_.setValue(kPreviewGeometryKey, geometry);
}
QString WindowMemory::Language() const { return store_.value(kLanguageKey).toString(); }
void WindowMemory::SetLanguage(const QString& language) { store_.setValue(kLanguageKey, language); }

std::optional<ConversionSettings> WindowMemory::Settings() const {
    // Without the group there is nothing in the older form, and Rules then has no recipe to give.
    if (!store_.childGroups().contains(kSettingsGroup)) return std::nullopt;
    ConversionSettings s;
    // Keys read between beginGroup and endGroup are relative to the group, so the two calls must
    // stay paired.
    store_.beginGroup(kSettingsGroup);
    for (const BoolField& field : kBoolFields) {
        const QVariant value = store_.value(QLatin1String(field.key));
        // Only a key that is present overrides the default member.
        if (value.isValid()) s.*field.member = value.toBool();
    }
    for (const NumberField& field : kNumberFields) {
        bool ok = false;
        const qlonglong value = store_.value(QLatin1String(field.key)).toLongLong(&ok);
        // The value is read as 64 bits, so an out-of-range number such as 3000000000 is refused
        // rather than wrapped.
        if (ok && value >= INT32_MIN && value <= INT32_MAX) {
            s.*field.member = static_cast<std::int32_t>(value);
        }
    }
    ReadEnum(store_, "match", s.match);
    ReadEnum(store_, "characteristic", s.characteristic);
    ReadEnum(store_, "mode", s.changeMode);
    ReadEnum(store_, "function", s.function);
    const QVariant factions = store_.value(QStringLiteral("factions"));
    if (factions.isValid()) s.factions = TypedLines(factions.toString());
    store_.endGroup();
    return s;
}

std::optional<WindowMemory::RememberedRecipe> WindowMemory::Rules() const {
    const QVariant text = store_.value(kRecipeKey);
    // With no recipe text yet, an older store may still hold one rule, which becomes a one-rule
    // recipe with that rule selected.
    if (!text.isValid()) {
        const std::optional<ConversionSettings> settings = Settings();
        if (!settings) return std::nullopt;
        return RememberedRecipe{Recipe{{*settings}}, 0};
    }
    RememberedRecipe remembered;
    try {
        const QByteArray bytes = text.toByteArray();
        remembered.recipe =
            ReadRecipe(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                       store_.fileName().toStdString());
    } catch (const RecipeError&) {
        return std::nullopt;
    }
    // A missing or non-numeric selection reads as 0, the first rule.
    remembered.selected = store_.value(kSelectedRuleKey).toInt();
    return remembered;
}

void WindowMemory::SetRules(const Recipe& recipe, int selected) {
    const std::string text = WriteRecipe(recipe);
    // Stored as bytes, so Rules reads back exactly the text that WriteRecipe made.
    store_.setValue(kRecipeKey, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    store_.setValue(kSelectedRuleKey, selected);
    store_.remove(kSettingsGroup);  // what the recipe now says
}

void WindowMemory::ForgetSettings() {
    // Both forms are removed, so Rules gives none on the next start.
    store_.remove(kRecipeGroup);
    store_.remove(kSettingsGroup);
}

}  // namespace unitbatch
