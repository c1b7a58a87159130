/*
 * Edits the recipe: an ordered list of rules held by RecipeRules and shown in a single-selection
 * list, plus the clamp check box. Selecting a row emits RuleSelected for an editor, whose edits
 * come back through EditSelectedRule, and every change to the rules or the clamp emits
 * RecipeChanged. shownRow_ is the row whose rule was last announced. List changes run inside
 * ChangeList, so the view's row signals during them are ignored and the page then selects the row
 * it wants.
 */
#include "recipe_page.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardPaths>
#include <algorithm>
#include <utility>

#include "control_placement.h"
#include "recipe/recipe_file.h"
#include "recipe_file_access.h"
#include "recipe_rules.h"
#include "user_dialogs.h"

namespace unitbatch {
namespace {

// Used as the file filter both to open and to save recipes.
const QString kRecipePattern = QStringLiteral("*.toml");

}  // namespace

RecipePage::RecipePage(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      rules_(new RecipeRules(this)),
      rulesLabel_(MakeLabel(this, "rulesLabel", {8, 8, 519, 13})),
      rulesList_(Place(new QListView(this), "rulesList", {8, 26, 519, 200})),
      addButton_(MakeButton(this, "addRuleButton", {535, 26, 130, 25})),
      removeButton_(MakeButton(this, "removeRuleButton", {535, 57, 130, 25})),
      upButton_(MakeButton(this, "moveRuleUpButton", {535, 88, 130, 25})),
      downButton_(MakeButton(this, "moveRuleDownButton", {535, 119, 130, 25})),
      defaultsButton_(MakeButton(this, "defaultSettingsButton", {535, 201, 130, 25})),
      openButton_(MakeButton(this, "openRecipeButton", {8, 236, 150, 25})),
      saveButton_(MakeButton(this, "saveRecipeButton", {166, 236, 150, 25})),
      clampBox_(MakeCheckBox(this, "clampBox", {8, 272, 519, 17})),
      recipePathLabel_(Place(new QLabel(this), "recipePathLabel", {8, 298, 657, 17})) {
    setObjectName(QStringLiteral("rulesPage"));
    // The model is set before connecting, since the list view has a selection model only once it
    // has a model.
    rulesList_->setModel(rules_);
    rulesList_->setSelectionMode(QAbstractItemView::SingleSelection);
    rulesList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rulesList_->setUniformItemSizes(true);
    rulesLabel_->setBuddy(rulesList_);
    recipePathLabel_->setTextFormat(Qt::PlainText);
    connect(rulesList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { CurrentRowChanged(current.row()); });
    connect(addButton_, &QPushButton::clicked, this, &RecipePage::AddClick);
    connect(removeButton_, &QPushButton::clicked, this, &RecipePage::RemoveClick);
    connect(upButton_, &QPushButton::clicked, this, &RecipePage::MoveUpClick);
    connect(downButton_, &QPushButton::clicked, this, &RecipePage::MoveDownClick);
    connect(openButton_, &QPushButton::clicked, this, &RecipePage::OpenRecipeClick);
    connect(saveButton_, &QPushButton::clicked, this, &RecipePage::SaveRecipeClick);
    connect(defaultsButton_, &QPushButton::clicked, this, &RecipePage::DefaultsRequested);
    connect(clampBox_, &QCheckBox::toggled, this, &RecipePage::RecipeChanged);
    Select(0);
    RetranslateUi();
}

void RecipePage::RetranslateUi() {
    FitLabel(rulesLabel_, tr("Правила рецепта: каждый юнит проходит их по порядку"));
    rulesList_->setAccessibleName(tr("Правила рецепта"));
    FitText(addButton_, tr("Добавить"));
    FitText(removeButton_, tr("Удалить"));
    FitText(upButton_, tr("Вверх"));
    FitText(downButton_, tr("Вниз"));
    FitText(defaultsButton_, tr("Настройки по умолчанию"));
    FitText(openButton_, tr("Открыть рецепт…"));
    FitText(saveButton_, tr("Сохранить рецепт…"));
    FitText(clampBox_, tr("Не выходить за пределы игры"));
    clampBox_->setToolTip(
        tr("Новые значения, которые игра не может использовать, заменяются ближайшим "
           "пределом"));
    rules_->Retranslate();
    ShowRecipePath();
}

QList<QWidget*> RecipePage::TabStops() const {
    return {rulesList_,      addButton_,  removeButton_, upButton_, downButton_,
            defaultsButton_, openButton_, saveButton_,   clampBox_};
}

Recipe RecipePage::CurrentRecipe() const {
    Recipe recipe;
    recipe.rules = rules_->Rules();
    recipe.clamp = clampBox_->isChecked();
    return recipe;
}

const std::vector<ConversionSettings>& RecipePage::Rules() const { return rules_->Rules(); }

bool RecipePage::Clamp() const { return clampBox_->isChecked(); }

void RecipePage::ShowRecipe(const Recipe& recipe, int selected) {
    {
        // One change for the whole recipe.
        const QSignalBlocker quiet(clampBox_);
        clampBox_->setChecked(recipe.clamp);
    }
    // A selected index outside the new rules falls back to the first rule; for example, 5 with
    // three rules gives 0.
    const int row =
        selected >= 0 && static_cast<std::size_t>(selected) < recipe.rules.size() ? selected : 0;
    ChangeList([&] { rules_->Replace(recipe.rules); });
    shownRow_ = -1;  // none of these rules is shown yet
    Select(row);
    emit RecipeChanged();
}

void RecipePage::EditSelectedRule(const ConversionSettings& rule) {
    // An edit that leaves the rule as it was emits nothing, so an editor echoing back the rule it
    // was shown does not mark the recipe changed.
    if (rules_->Rule(shownRow_) == rule) return;
    rules_->Set(shownRow_, rule);
    emit RecipeChanged();
}

template <typename Change>
void RecipePage::ChangeList(Change&& change) {
    // While this is set, CurrentRowChanged ignores the rows the view reports as the model changes.
    listChanging_ = true;
    change();
    listChanging_ = false;
}

void RecipePage::Select(int row) {
    // Clamped into the list: with three rules, 5 selects row 2 and -1 selects row 0.
    row = std::clamp(row, 0, rules_->Count() - 1);
    const QModelIndex index = rules_->index(row);
    rulesList_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    // Called directly because the selection model reports no row change when the row is already
    // current. The check in CurrentRowChanged keeps RuleSelected from going out twice.
    CurrentRowChanged(row);
}

void RecipePage::CurrentRowChanged(int row) {
    // The list view follows the rows while they change; the page selects the
    // row it wants once they have.
    if (listChanging_ || row < 0 || row >= rules_->Count()) return;
    const bool other = row != shownRow_;
    shownRow_ = row;
    EnableButtons();
    // RuleSelected goes out only when the shown row changes, which is why ShowRecipe and
    // RemoveClick set shownRow_ to -1 first.
    if (other) emit RuleSelected(rules_->Rule(row));
}

void RecipePage::EnableButtons() {
    // Remove needs more than one rule. With three rules and row 2 shown, Up is enabled and Down is
    // not.
    removeButton_->setEnabled(rules_->Count() > 1);
    upButton_->setEnabled(shownRow_ > 0);
    downButton_->setEnabled(shownRow_ < rules_->Count() - 1);
}

void RecipePage::AddClick() {
    int row = 0;
    // AppendCopy is given the shown row and returns the row to select; since that is a different
    // row, its rule is announced.
    ChangeList([&] { row = rules_->AppendCopy(shownRow_); });
    Select(row);
    emit RecipeChanged();
}

void RecipePage::RemoveClick() {
    const int row = shownRow_;
    bool removed = false;
    ChangeList([&] { removed = rules_->Remove(row); });
    // When RecipeRules refuses the removal, nothing is selected or emitted.
    if (!removed) return;
    shownRow_ = -1;  // the rule shown is gone: the one in its place is announced
    // The rule that took the removed rule's place is selected, or else the new last one: removing
    // row 2 of three selects row 1.
    Select(std::min(row, rules_->Count() - 1));
    emit RecipeChanged();
}

void RecipePage::MoveUpClick() { MoveSelected(-1); }

void RecipePage::MoveDownClick() { MoveSelected(1); }

void RecipePage::MoveSelected(int by) {
    int row = shownRow_;
    ChangeList([&] { row = rules_->Move(shownRow_, by); });
    // When Move returns the row it was given, nothing moved and nothing is emitted.
    if (row == shownRow_) return;
    shownRow_ = row;  // the same rule, in its new place
    Select(row);
    emit RecipeChanged();
}

QString RecipePage::RecipeFolder() const {
    if (recipePath_.isEmpty()) return {};
    return QFileInfo(recipePath_).absolutePath();
}

void RecipePage::OpenRecipeClick() {
    const std::optional<QString> chosen = dialogs_.ChooseInputFile(
        this, tr("Открыть рецепт"), tr("Рецепт UnitBatch"), kRecipePattern, RecipeFolder());
    if (chosen) OpenRecipe(*chosen);
}

bool RecipePage::OpenRecipe(const QString& path) {
    Recipe recipe;
    try {
        // A file that cannot be read reports a RecipeError; the page then keeps its recipe and
        // only shows the message.
        recipe = ReadRecipeFile(path);
    } catch (const RecipeError& e) {
        dialogs_.ShowErrorDialog(kBoxTitle, tr("Рецепт не открыт: ") + QString::fromUtf8(e.what()));
        return false;
    }
    ShowRecipe(recipe);
    recipePath_ = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    recipeSaved_ = false;
    ShowRecipePath();
    return true;
}

void RecipePage::SaveRecipeClick() {
    // Suggests the last recipe path, or recipe.toml in the user's documents folder when there is
    // none yet.
    const QString suggested =
        recipePath_.isEmpty()
            ? QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                  .filePath(QStringLiteral("recipe.toml"))
            : recipePath_;
    const std::optional<QString> chosen =
        dialogs_.ChooseSaveFile(this, tr("Сохранить рецепт"), QDir::toNativeSeparators(suggested),
                                tr("Рецепт UnitBatch"), kRecipePattern);
    if (!chosen) return;
    // An empty failure string means the file was written; only then does the recorded path change.
    const QString failure = SaveRecipeFile(*chosen, CurrentRecipe());
    if (!failure.isEmpty()) {
        dialogs_.ShowErrorDialog(kBoxTitle, tr("Рецепт не сохранён: ") + failure);
        return;
    }
    recipePath_ = QDir::toNativeSeparators(QFileInfo(*chosen).absoluteFilePath());
    recipeSaved_ = true;
    ShowRecipePath();
}

void RecipePage::ShowRecipePath() {
    if (recipePath_.isEmpty()) {
        recipePathLabel_->clear();
        return;
    }
    const QString text =
        (recipeSaved_ ? tr("Рецепт сохранён: %1") : tr("Рецепт открыт: %1")).arg(recipePath_);
    recipePathLabel_->setToolTip(text);
    recipePathLabel_->setAccessibleName(text);
    recipePathLabel_->setText(recipePathLabel_->fontMetrics().elidedText(
        text, Qt::ElideMiddle, recipePathLabel_->width()));
}

}  // namespace unitbatch
