/*
 * Builds the help text for --check. It starts with the fixed text on finding kinds and exit
 * statuses, then adds one line for each entry of StatLimits: the stat's name as --characteristic
 * takes it, followed by its bounds. Each limit kind except Field has a fixed name; a Field limit
 * is named by StatName from its keyword and field.
 */
#include "check_help.h"

#include <limits>

#include "units/integer_text.h"
#include "units/stat_catalogue.h"
#include "units/stat_limits.h"

namespace unitbatch::cli {
namespace {

constexpr const char* kKinds =
    "Checking a file (--check):\n"
    "  Reads INPUT once and writes nothing. Each finding is a line\n"
    "  <input>:<line>: <kind>: <message>, the message in Russian; <kind> is one of:\n"
    "    unfinished-unit  a type line before the unit's ownership line: both units are\n"
    "                     read as one\n"
    "    end-of-input     a Ctrl-Z where a line begins: the lines from it on are neither\n"
    "                     read nor copied\n"
    "    carriage-return  a carriage return that ends no line: the run drops it\n"
    "    no-ownership     the file ends inside a unit, which the run leaves as it is\n"
    "    no-units         the file has no unit at all\n"
    "    number           a field that a run reads is not a number (every one)\n"
    "    limit            a value outside the game's limits below, or one that the\n"
    "                     rules given would write (its message says so)\n"
    "    duplicate-name   a second unit of a name (letter case ignored)\n"
    "    fields           a stat_pri or stat_sec line with fewer than 11 fields\n"
    "  With rule options or --recipe the planned run is checked too, still writing\n"
    "  nothing; with --keep-layout nothing is lost to carriage returns and Ctrl-Z.\n"
    "  Exit status: 0 no finding, 3 at least one, 1 the file cannot be read, 2 a\n"
    "  usage error (--check with --dry-run, --report or --save-recipe among them).\n"
    "  The game's limits (a general's unit has general_unit among its attributes):\n";

// The name of a limit's stat, as --characteristic takes it.
std::string LimitName(const StatLimit& limit) {
    // Every kind except Field returns here; Field breaks out so its name is built from the keyword
    // and field.
    switch (limit.kind) {
        case ValueKind::Morale:
            return "morale";
        case ValueKind::RecruitmentTurns:
            return "turns";
        case ValueKind::Cost:
            return "cost";
        case ValueKind::CustomBattleCost:
            return "cost (field 6)";
        case ValueKind::Field:
            break;
    }
    return StatName(StatField{std::string(limit.keyword), limit.field});
}

std::string Bounds(const StatLimit& limit) {
    // The int32 extremes mean that side has no bound: lowest at the minimum and highest 12 gives
    // "at most 12", while 1 and 30 gives "from 1 to 30". If both sides are extremes, the first
    // branch wins.
    const bool noLowest = limit.lowest == std::numeric_limits<std::int32_t>::min();
    const bool noHighest = limit.highest == std::numeric_limits<std::int32_t>::max();
    std::string text;
    if (noLowest) {
        text = "at most " + WriteInteger(limit.highest);
    } else if (noHighest) {
        text = "at least " + WriteInteger(limit.lowest);
    } else {
        text = "from " + WriteInteger(limit.lowest) + " to " + WriteInteger(limit.highest);
    }
    // The general's cap is added after any of the three forms, as ", at most N for a general's
    // unit".
    if (limit.highestForGeneral) {
        text += ", at most " + WriteInteger(*limit.highestForGeneral) + " for a general's unit";
    }
    return text;
}

}  // namespace

std::string CheckHelp() {
    std::string text = kKinds;
    for (const StatLimit& limit : StatLimits()) {
        std::string line = "    " + LimitName(limit);
        // Pads the four-space indent and the name to 24 columns so the bounds line up: "
        // morale" is 10 characters and gets 14 spaces. A longer name would be cut to 24.
        line.resize(24, ' ');
        text += line + Bounds(limit) + "\n";
    }
    // The added newline leaves a blank line after the last limit.
    return text + "\n";
}

}  // namespace unitbatch::cli
