/*
 * Builds the one-line text that the list of rules shows for a ConversionSettings. RuleSummary puts
 * the stat and its change first. When the filter is on, it then adds the conditions that
 * Conditions gathers from each switched-on filter, and finally how several conditions combine,
 * joining the parts with " · ". Every text passes through Tr under the context that each
 * QT_TRANSLATE_NOOP here names. The helpers are free functions that only read the rule.
 */
#include "rule_summary.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdint>

#include "stat_captions.h"
#include "units/stat_catalogue.h"

namespace unitbatch {
namespace {

// The factions a summary names before it says how many more there are.
constexpr qsizetype kFactionsNamed = 3;

// The context must match the one in each QT_TRANSLATE_NOOP mark, or the translation found for that
// string is missed and the Russian source text is shown.
QString Tr(const char* text) { return QCoreApplication::translate("unitbatch::RuleSummary", text); }

// Names and list entries arrive as std::string and are read as UTF-8, so non-Latin text keeps its
// letters.
QString Bytes(const std::string& text) { return QString::fromUtf8(text); }

// The stat a rule changes, in a word or two.
QString StatWords(Characteristic characteristic, const StatField& field) {
    // The three fixed stats have their own words; Field breaks out of the switch to the catalogue
    // lookup below.
    switch (characteristic) {
        case Characteristic::Morale:
            return Tr(QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "Боевой дух"));
        case Characteristic::Cost:
            return Tr(QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "Цена"));
        case Characteristic::RecruitmentTurns:
            return Tr(QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "Ходы найма"));
        case Characteristic::Field:
            break;
    }
    // FindStat gives null for a field outside the catalogue, and then the field's own name is
    // shown as it stands.
    if (const CatalogueStat* stat = FindStat(field)) return StatCaption(*stat);
    return Bytes(StatName(field));
}

// whole + tenths / 10, as a decimal number: "2", "2,5", "-0,3".
QString Coefficient(std::int32_t whole, std::int32_t tenths) {
    // Widened to 64 bits so whole * 10 cannot overflow for any int32. The tenths bring their own
    // sign into the sum: whole -2, tenths 5 gives -15 and then "-1,5"; whole 3, tenths 0 gives 30
    // and then "3".
    const std::int64_t total = std::int64_t{whole} * 10 + tenths;
    const std::int64_t magnitude = total < 0 ? -total : total;
    // The sign is taken off first, so / and % work on a non-negative number and the digit after
    // the comma is never negative.
    QString text = QString::number(magnitude / 10);
    if (magnitude % 10 != 0) {
        // Only a non-zero tenth adds the decimal part. The pattern is translatable, so a language
        // can use its own separator.
        text = Tr(QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "%1,%2"))
                   .arg(text, QString::number(magnitude % 10));
    }
    return total < 0 ? QStringLiteral("-") + text : text;
}

// Absolute and Double need no coefficient; Function takes its sign from the chosen function.
QString ChangeWords(const ConversionSettings& rule) {
    switch (rule.changeMode) {
        case ChangeMode::Absolute:
            return QStringLiteral("= ") + QString::number(rule.absoluteValue);
        case ChangeMode::Double:
            return QStringLiteral("×2");
        case ChangeMode::Function:
            break;
    }
    const QString coefficient = Coefficient(rule.wholePart, rule.tenths);
    switch (rule.function) {
        case ChangeFunction::Multiply:
            return QStringLiteral("×") + coefficient;
        case ChangeFunction::Divide:
            return QStringLiteral("÷") + coefficient;
        case ChangeFunction::Add:
            return QStringLiteral("+") + coefficient;
        case ChangeFunction::Subtract:
            return QStringLiteral("−") + coefficient;
    }
    // A function value outside the four cases gets the bare coefficient with no sign.
    return coefficient;
}

// The bounds are shown as stored: cost, 100, 500 gives "цена 100…500".
QString Range(const QString& what, std::int32_t from, std::int32_t to) {
    return Tr(QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "%1 %2…%3"))
        .arg(what, QString::number(from), QString::number(to));
}

// The entries of a list that are not blank, trimmed.
QStringList Entries(const std::vector<std::string>& lines) {
    // Blank and whitespace-only lines are dropped, so they neither show nor count toward a list's
    // size.
    QStringList entries;
    for (const std::string& line : lines) {
        const QString entry = Bytes(line).trimmed();
        if (!entry.isEmpty()) entries.append(entry);
    }
    return entries;
}

QString Categories(const ConversionSettings& rule) {
    // Each row pairs a flag of the rule with its marked name; the table's order is the order the
    // names appear in.
    const struct {
        bool ConversionSettings::*on;
        const char* name;
    } categories[] = {
        {&ConversionSettings::categoryCavalry,
         QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "кавалерия")},
        {&ConversionSettings::categoryInfantry,
         QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "пехота")},
        {&ConversionSettings::categorySiege,
         QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "осадные")},
        {&ConversionSettings::categoryHandler,
         QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "дрессировщики")},
        {&ConversionSettings::categoryShip, QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "корабли")},
        {&ConversionSettings::categoryNonCombatant,
         QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "небоевые")},
    };
    QStringList names;
    for (const auto& category : categories) {
        // rule.*category.on reads the flag that the member pointer names; Tr translates the marked
        // source text at run time.
        if (rule.*category.on) names.append(Tr(category.name));
    }
    // When the category filter is on but no category is, the text says so instead of showing
    // nothing.
    if (names.isEmpty())
        return Tr(QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "ни одной категории"));
    return names.join(QStringLiteral(", "));
}

QString Factions(const ConversionSettings& rule) {
    const QStringList factions = Entries(rule.factions);
    if (factions.isEmpty())
        return Tr(QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "ни одной фракции"));
    // Up to three factions are listed in full. With five, the first three are joined and the text
    // adds that 2 more follow.
    if (factions.size() <= kFactionsNamed) return factions.join(QStringLiteral(", "));
    return Tr(QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "%1 и ещё %2"))
        .arg(factions.mid(0, kFactionsNamed).join(QStringLiteral(", ")),
             QString::number(factions.size() - kFactionsNamed));
}

// A condition over a list of words: its name and the words.
QString Listed(const char* name, const std::vector<std::string>& lines) {
    // The name is translated here because callers pass only the marked source text.
    return Tr(name) + QLatin1Char(' ') + Entries(lines).join(QStringLiteral(", "));
}

QStringList Conditions(const ConversionSettings& rule) {
    // Conditions always come in this fixed order, and each stat range adds its own condition after
    // all the others.
    QStringList conditions;
    if (rule.useCategoryFilter) conditions.append(Categories(rule));
    if (rule.useFactionFilter) conditions.append(Factions(rule));
    if (rule.useMoraleRange) {
        conditions.append(Range(Tr(QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "боевой дух")),
                                rule.moraleFrom, rule.moraleTo));
    }
    if (rule.useCostRange) {
        conditions.append(Range(Tr(QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "цена")),
                                rule.costFrom, rule.costTo));
    }
    if (rule.useTurnsRange) {
        conditions.append(Range(Tr(QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "ходы найма")),
                                rule.turnsFrom, rule.turnsTo));
    }
    if (rule.useClassFilter) {
        conditions.append(
            Listed(QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "класс"), rule.classes));
    }
    if (rule.useAttributeFilter) {
        conditions.append(
            Listed(QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "атрибуты"), rule.attributes));
    }
    if (rule.useNameFilter) {
        conditions.append(
            Listed(QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "имя"), rule.namePatterns));
    }
    for (const StatRange& range : rule.statRanges) {
        // Passing Field makes StatWords look the stat up in the catalogue; the result is
        // lower-cased to read like the other conditions.
        conditions.append(
            Range(StatWords(Characteristic::Field, range.stat).toLower(), range.from, range.to));
    }
    return conditions;
}

}  // namespace

QString RuleSummary(const ConversionSettings& rule) {
    // The first part is the stat and its change, for example a cost rule multiplying by 1.5 gives
    // "Цена ×1,5".
    QStringList parts = {StatWords(rule.characteristic, rule.field) + QLatin1Char(' ') +
                         ChangeWords(rule)};
    // The rebalance mark joins the first part instead of making a part of its own.
    if (rule.changeRebalancedStats) parts.last() += QStringLiteral(" (+rebalance)");
    // With the filter off every unit is changed, so no condition is shown even if its switch is
    // on.
    if (!rule.useFilter) {
        parts.append(Tr(QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "все юниты")));
        return parts.join(QStringLiteral(" · "));
    }
    const QStringList conditions = Conditions(rule);
    if (conditions.isEmpty()) {
        // No unit meets a filter without conditions.
        parts.append(
            Tr(QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "фильтр без условий: ни одного юнита")));
        return parts.join(QStringLiteral(" · "));
    }
    parts.append(conditions.join(QStringLiteral(", ")));
    // All versus any only matters with two or more conditions; with just one, that part is left
    // out.
    if (conditions.size() > 1) {
        parts.append(rule.match == FilterMatch::All
                         ? Tr(QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "все условия"))
                         : Tr(QT_TRANSLATE_NOOP("unitbatch::RuleSummary", "любое условие")));
    }
    return parts.join(QStringLiteral(" · "));
}

}  // namespace unitbatch
