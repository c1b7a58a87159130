/*
 * A list model over a vector of rules that is never empty: it starts with one default rule,
 * Replace puts one in when given none, and Remove refuses the last one. Each change is wrapped in
 * Qt's begin and end calls. It is followed by dataChanged for every row whose shown number moved.
 */
#include "recipe_rules.h"

#include <algorithm>
#include <utility>

#include "rule_summary.h"

namespace unitbatch {

RecipeRules::RecipeRules(QObject* parent) : QAbstractListModel(parent), rules_(1) {}

void RecipeRules::Replace(std::vector<ConversionSettings> rules) {
    if (rules.empty()) rules.emplace_back();
    beginResetModel();
    rules_ = std::move(rules);
    endResetModel();
}

int RecipeRules::AppendCopy(int row) {
    const int last = Count();
    beginInsertRows(QModelIndex(), last, last);
    rules_.push_back(Rule(row));  // a copy before the vector grows
    endInsertRows();
    return last;
}

bool RecipeRules::Remove(int row) {
    if (Count() <= 1 || row < 0 || row >= Count()) return false;
    beginRemoveRows(QModelIndex(), row, row);
    rules_.erase(rules_.begin() + row);
    endRemoveRows();
    // The numbers of the rules after it.
    if (row < Count()) emit dataChanged(index(row), index(Count() - 1));
    return true;
}

int RecipeRules::Move(int row, int by) {
    const int to = row + by;
    // With four rules, Move(2, +1) gives to = 3 and tells Qt destination 4, while Move(2, -1)
    // gives to = 1 and destination 1.
    if (row < 0 || row >= Count() || to < 0 || to >= Count() || by == 0) return row;
    // Qt counts the place a row moves to before the row leaves its own.
    beginMoveRows(QModelIndex(), row, row, QModelIndex(), by > 0 ? to + 1 : to);
    std::swap(rules_[static_cast<std::size_t>(row)], rules_[static_cast<std::size_t>(to)]);
    endMoveRows();
    // Both swapped rows now show other numbers and summaries.
    emit dataChanged(index(std::min(row, to)), index(std::max(row, to)));
    return to;
}

void RecipeRules::Set(int row, const ConversionSettings& rule) {
    // An unchanged rule emits nothing.
    if (row < 0 || row >= Count() || Rule(row) == rule) return;
    rules_[static_cast<std::size_t>(row)] = rule;
    emit dataChanged(index(row), index(row));
}

// Count is at least 1, so index(0) through index(Count() - 1) is always a valid range.
void RecipeRules::Retranslate() { emit dataChanged(index(0), index(Count() - 1)); }

int RecipeRules::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : Count();
}

QVariant RecipeRules::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count()) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        // The tooltip shows the same text, so row 0 reads "1. " followed by its summary.
        return QStringLiteral("%1. ").arg(index.row() + 1) + RuleSummary(Rule(index.row()));
    }
    return {};
}

}  // namespace unitbatch
