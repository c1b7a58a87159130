#pragma once

#include <QAbstractListModel>
#include <vector>

#include "conversion_settings.h"

namespace unitbatch {

// The rules of the window's recipe, in the order a run applies them, as the
// list on the page "Правила" shows them: one line each, its number and its
// summary (RuleSummary). There is always at least one rule.
class RecipeRules : public QAbstractListModel {
    Q_OBJECT

  public:
    explicit RecipeRules(QObject* parent = nullptr);

    const std::vector<ConversionSettings>& Rules() const { return rules_; }
    const ConversionSettings& Rule(int row) const { return rules_[static_cast<std::size_t>(row)]; }
    int Count() const { return static_cast<int>(rules_.size()); }

    // Replaces every rule; none gives the one rule of the engine's defaults.
    void Replace(std::vector<ConversionSettings> rules);
    // Appends a copy of rule `row`; returns the row of the copy.
    int AppendCopy(int row);
    // Removes rule `row`, unless it is the last one left; returns whether it did.
    bool Remove(int row);
    // Moves rule `row` one place up (-1) or down (+1); returns its new row, or
    // `row` when it cannot move so.
    int Move(int row, int by);
    void Set(int row, const ConversionSettings& rule);
    // The window's language changed: the summaries are shown anew.
    void Retranslate();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    std::vector<ConversionSettings> rules_;
};

}  // namespace unitbatch
