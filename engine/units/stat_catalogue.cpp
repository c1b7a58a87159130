/*
 * Holds the fixed list of stats a rule can change. It turns text into a stat choice and a field
 * back into a name. ParseStat tries a catalogue name first and otherwise reads KEYWORD:FIELD.
 * StatName goes the other way, naming a field by its catalogue row when a Field row matches it.
 */
#include "units/stat_catalogue.h"

#include <algorithm>
#include <array>

#include "units/integer_text.h"
#include "units/text_ops.h"

namespace unitbatch {
namespace {

using enum Characteristic;

// Each row gives a name, a caption, a characteristic, a keyword and a field number. The first
// three rows' keyword and field are never matched by FindStat(field), which looks only at Field
// rows.
constexpr std::array<CatalogueStat, 21> kCatalogue{{
    {"morale", "Боевой дух", Morale, "stat_mental", 1},
    {"cost", "Цена (кампания и пользовательская битва)", Cost, "stat_cost", 2},
    {"turns", "Скорость найма (ходов)", RecruitmentTurns, "stat_cost", 1},
    {"upkeep", "Содержание", Field, "stat_cost", 3},
    {"weapon-upgrade", "Цена улучшения оружия", Field, "stat_cost", 4},
    {"armour-upgrade", "Цена улучшения брони", Field, "stat_cost", 5},
    {"attack", "Атака", Field, "stat_pri", 1},
    {"charge", "Бонус натиска", Field, "stat_pri", 2},
    {"range", "Дальность стрельбы", Field, "stat_pri", 4},
    {"ammunition", "Боезапас", Field, "stat_pri", 5},
    {"secondary-attack", "Атака второго оружия", Field, "stat_sec", 1},
    {"secondary-charge", "Натиск второго оружия", Field, "stat_sec", 2},
    {"armour", "Броня", Field, "stat_pri_armour", 1},
    {"defence", "Навык защиты", Field, "stat_pri_armour", 2},
    {"shield", "Щит", Field, "stat_pri_armour", 3},
    {"mount-armour", "Броня скакуна", Field, "stat_sec_armour", 1},
    {"mount-defence", "Защита скакуна", Field, "stat_sec_armour", 2},
    {"hit-points", "Хиты", Field, "stat_health", 1},
    {"soldiers", "Численность отряда", Field, "soldier", 2},
    {"charge-distance", "Дистанция натиска", Field, "stat_charge_dist", 1},
    {"heat", "Утомление от жары", Field, "stat_heat", 1},
}};

// "'<text>'<rest>", the text as given. (Built by appending: GCC 12 at -O3
// warns falsely about "'" + std::string + ... .)
std::string Quoted(std::string_view text, std::string_view rest) {
    std::string message = "'";
    message.append(text).append("'").append(rest);
    return message;
}

}  // namespace

std::span<const CatalogueStat> StatCatalogue() noexcept { return kCatalogue; }

const CatalogueStat* FindStat(std::string_view name) noexcept {
    // Exact byte comparison, so letter case counts in a catalogue name, unlike the keyword of
    // KEYWORD:FIELD.
    const auto it = std::find_if(kCatalogue.begin(), kCatalogue.end(),
                                 [&](const CatalogueStat& s) { return s.name == name; });
    return it == kCatalogue.end() ? nullptr : &*it;
}

const CatalogueStat* FindStat(const StatField& field) noexcept {
    const auto it = std::find_if(kCatalogue.begin(), kCatalogue.end(), [&](const CatalogueStat& s) {
        // Only Field rows match, so stat_cost field 1 finds nothing here even though the turns row
        // stores that keyword and field.
        return s.characteristic == Field && s.keyword == field.keyword && s.field == field.field;
    });
    return it == kCatalogue.end() ? nullptr : &*it;
}

ParsedStat ParseStat(std::string_view text) {
    if (const CatalogueStat* stat = FindStat(text)) {
        return {StatChoice{stat->characteristic, {std::string(stat->keyword), stat->field}}, {}};
    }
    // The last colon splits the text, so in "a:b:3" the keyword is "a:b", which the colon check
    // below rejects.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        return {std::nullopt, "unknown stat " + Quoted(text,
                                                       " (expected a stat of the catalogue "
                                                       "or KEYWORD:FIELD)")};
    }
    // The keyword is lowercased before every check, so "TYPE:1" is refused like "type:1".
    const std::string keyword = LowerCase(text.substr(0, colon));
    const std::string_view fieldText = text.substr(colon + 1);
    const bool plainKeyword =
        !keyword.empty() && std::none_of(keyword.begin(), keyword.end(), [](char c) {
            return IsTrimmable(c) || c == ',' || c == ';' || c == ':';
        });
    if (!plainKeyword) {
        return {std::nullopt, Quoted(text, ": KEYWORD must be a word")};
    }
    if (keyword == "type" || keyword == "ownership") {
        return {std::nullopt,
                Quoted(text, ": " + keyword + " lines begin and end a unit and hold no stat")};
    }
    const auto field = TryReadDecimal(fieldText);
    // A field of 0, a negative field, or text that TryReadDecimal cannot read is refused; for
    // example "stat_pri:0".
    if (!field || *field < 1) {
        return {std::nullopt, Quoted(text, ": FIELD must be a whole number from 1")};
    }
    // The result is a plain field choice even when a catalogue row matches: "Stat_Pri:1" gives
    // Field stat_pri 1, which StatName still reports as attack.
    return {StatChoice{Field, {keyword, *field}}, {}};
}

std::string StatName(const StatField& field) {
    if (const CatalogueStat* stat = FindStat(field)) return std::string(stat->name);
    // Fallback for fields that have no Field row, such as stat_cost field 1, whose catalogue row
    // is the turns row and not a Field row.
    return field.keyword + ":" + WriteInteger(field.field);
}

}  // namespace unitbatch
