#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "conversion_settings.h"
#include "recipe/recipe.h"

class QCheckBox;
class QLabel;
class QListView;
class QPushButton;

namespace unitbatch {

class RecipeRules;
class UserDialogs;

// The page "Правила": the rules of the recipe the window runs, in the order
// each unit goes through them, one line each; "Добавить" (a copy of the
// selected rule), "Удалить", "Вверх", "Вниз"; "Открыть рецепт…" and
// "Сохранить рецепт…", which read and write the companion's recipe files;
// "Не выходить за пределы игры" for every rule; and "Настройки по
// умолчанию". The selected rule is the one the header and the pages "Фильтр"
// and "Функция изменения параметра" show and edit: the page says when another
// one is selected (RuleSelected) and takes the edits back
// (EditSelectedRule). With one rule the list shows that one line.
class RecipePage : public QWidget {
    Q_OBJECT

  public:
    RecipePage(UserDialogs& dialogs, QWidget* parent);

    void RetranslateUi();
    // The page's Tab stops, in order.
    QList<QWidget*> TabStops() const;

    // The recipe the page holds: its rules and whether new values keep
    // within the game's limits.
    Recipe CurrentRecipe() const;
    const std::vector<ConversionSettings>& Rules() const;
    bool Clamp() const;
    // Shows `recipe` with rule `selected` (the first when there is none
    // such) selected.
    void ShowRecipe(const Recipe& recipe, int selected = 0);
    int SelectedRow() const { return shownRow_; }
    // The pages changed the selected rule.
    void EditSelectedRule(const ConversionSettings& rule);

    void AddClick();
    void RemoveClick();
    void MoveUpClick();
    void MoveDownClick();
    void OpenRecipeClick();
    void SaveRecipeClick();
    // Reads the recipe file at `path` and shows it; one that cannot be read
    // or used leaves the rules as they are and shows its message in an error
    // box. Returns whether it was shown.
    bool OpenRecipe(const QString& path);

    RecipeRules* Model() const { return rules_; }

  signals:
    // Another rule is selected, or the recipe was replaced: the pages show
    // `rule`.
    void RuleSelected(const ConversionSettings& rule);
    // The rules, their order, a rule's settings or the recipe's option
    // changed.
    void RecipeChanged();
    // "Настройки по умолчанию" was pressed.
    void DefaultsRequested();

  private:
    void Select(int row);
    void MoveSelected(int by);
    // Runs `change` of the rules, during which the list's own selection
    // changes are not the user's.
    template <typename Change>
    void ChangeList(Change&& change);
    void CurrentRowChanged(int row);
    void EnableButtons();
    void ShowRecipePath();
    // Where the recipe dialogs open: the folder of the last recipe, else the
    // system's choice.
    QString RecipeFolder() const;

    UserDialogs& dialogs_;
    RecipeRules* rules_;
    QLabel* rulesLabel_;
    QListView* rulesList_;
    QPushButton* addButton_;
    QPushButton* removeButton_;
    QPushButton* upButton_;
    QPushButton* downButton_;
    QPushButton* defaultsButton_;
    QPushButton* openButton_;
    QPushButton* saveButton_;
    QCheckBox* clampBox_;
    QLabel* recipePathLabel_;

    int shownRow_ = 0;          // the rule the pages show
    QString recipePath_;        // of the recipe opened or saved last
    bool recipeSaved_ = false;  // recipePath_ was saved, not opened
    bool listChanging_ = false;
};

}  // namespace unitbatch
