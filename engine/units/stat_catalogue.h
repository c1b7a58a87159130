#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "conversion_settings.h"

namespace unitbatch {

// One stat a rule can change: its name for the companion, its Russian caption
// for the window, and where it stands (the characteristic, and for a field
// its keyword and field number). The first three are the seed's own, each
// with its own reader and writer; the others are fields.
struct CatalogueStat {
    std::string_view name;
    std::string_view caption;
    Characteristic characteristic;
    std::string_view keyword;
    std::int32_t field;
};

// Every stat, the seed's three first, in the order the window lists them.
std::span<const CatalogueStat> StatCatalogue() noexcept;

// The stat of that name; none for a name not in the catalogue.
const CatalogueStat* FindStat(std::string_view name) noexcept;
// The catalogue's field stat at that keyword and field; none when there is
// none.
const CatalogueStat* FindStat(const StatField& field) noexcept;

// A stat given as the companion and recipes take it: a catalogue name, or
// KEYWORD:FIELD with a field from 1. Letter case of the keyword is ignored.
// `type` and `ownership` lines hold no stat (they begin and end a unit).
struct StatChoice {
    Characteristic characteristic = Characteristic::Morale;
    StatField field;  // for Characteristic::Field
};
// The stat `text` names, or a message that says why it names none.
struct ParsedStat {
    std::optional<StatChoice> stat;
    std::string error;
};
ParsedStat ParseStat(std::string_view text);

// The name under which a field stat appears in reports and recipes: its
// catalogue name, or "keyword:field".
std::string StatName(const StatField& field);

}  // namespace unitbatch
