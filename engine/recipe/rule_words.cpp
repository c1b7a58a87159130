#include "recipe/rule_words.h"

#include "units/integer_text.h"
#include "units/stat_catalogue.h"
#include "units/text_ops.h"

namespace unitbatch {

std::optional<FilterMatch> ParseMatch(std::string_view word) noexcept {
    if (word == "any") return FilterMatch::Any;
    if (word == "all") return FilterMatch::All;
    return std::nullopt;
}

std::string_view MatchWord(FilterMatch match) noexcept {
    return match == FilterMatch::All ? "all" : "any";
}

std::optional<ChangeMode> ParseMode(std::string_view word) noexcept {
    if (word == "absolute") return ChangeMode::Absolute;
    if (word == "function") return ChangeMode::Function;
    if (word == "double") return ChangeMode::Double;
    return std::nullopt;
}

std::string_view ModeWord(ChangeMode mode) noexcept {
    switch (mode) {
        case ChangeMode::Absolute:
            return "absolute";
        case ChangeMode::Double:
            return "double";
        case ChangeMode::Function:
            break;
    }
    return "function";
}

std::optional<ChangeFunction> ParseFunction(std::string_view word) noexcept {
    if (word == "multiply") return ChangeFunction::Multiply;
    if (word == "divide") return ChangeFunction::Divide;
    if (word == "add") return ChangeFunction::Add;
    if (word == "subtract") return ChangeFunction::Subtract;
    return std::nullopt;
}

std::string_view FunctionWord(ChangeFunction function) noexcept {
    switch (function) {
        case ChangeFunction::Divide:
            return "divide";
        case ChangeFunction::Add:
            return "add";
        case ChangeFunction::Subtract:
            return "subtract";
        case ChangeFunction::Multiply:
            break;
    }
    return "multiply";
}

namespace {

struct CategorySwitch {
    std::string_view name;
    bool ConversionSettings::*on;
};

constexpr CategorySwitch kCategories[] = {
    {"cavalry", &ConversionSettings::categoryCavalry},
    {"infantry", &ConversionSettings::categoryInfantry},
    {"siege", &ConversionSettings::categorySiege},
    {"handler", &ConversionSettings::categoryHandler},
    {"ship", &ConversionSettings::categoryShip},
    {"non_combatant", &ConversionSettings::categoryNonCombatant},
};

}  // namespace

bool ApplyCategories(const std::vector<std::string>& names, ConversionSettings& settings,
                     std::string& error) {
    for (const CategorySwitch& category : kCategories) settings.*category.on = false;
    for (const std::string& name : names) {
        bool known = false;
        for (const CategorySwitch& category : kCategories) {
            if (name == category.name) {
                settings.*category.on = true;
                known = true;
            }
        }
        if (!known) {
            error =
                Joined({"unknown category '", name,
                        "' (expected cavalry, infantry, siege, handler, ship or non_combatant)"});
            return false;
        }
    }
    return true;
}

std::vector<std::string> CategoryWords(const ConversionSettings& settings) {
    std::vector<std::string> words;
    for (const CategorySwitch& category : kCategories) {
        if (settings.*category.on) words.emplace_back(category.name);
    }
    return words;
}

bool ApplyCharacteristic(std::string_view name, ConversionSettings& settings, std::string& error) {
    ParsedStat parsed = ParseStat(name);
    if (!parsed.stat) {
        error = std::move(parsed.error);
        return false;
    }
    settings.characteristic = parsed.stat->characteristic;
    settings.field =
        parsed.stat->characteristic == Characteristic::Field ? parsed.stat->field : StatField{};
    return true;
}

std::string CharacteristicWord(const ConversionSettings& settings) {
    switch (settings.characteristic) {
        case Characteristic::Morale:
            return "morale";
        case Characteristic::Cost:
            return "cost";
        case Characteristic::RecruitmentTurns:
            return "turns";
        case Characteristic::Field:
            break;
    }
    return StatName(settings.field);
}

std::optional<StatRange> ParseStatRange(std::string_view text, std::string& error) {
    const std::size_t colon = text.rfind(':');
    const std::size_t comma = colon == std::string_view::npos ? colon : text.find(',', colon);
    if (comma == std::string_view::npos) {
        error = Joined({"expected STAT:FROM,TO but got '", text, "'"});
        return std::nullopt;
    }
    ParsedStat stat = ParseStat(text.substr(0, colon));
    if (!stat.stat) {
        error = std::move(stat.error);
        return std::nullopt;
    }
    if (stat.stat->characteristic != Characteristic::Field) {
        error = Joined({"'", text.substr(0, colon),
                        "' has a range of its own (morale-range, cost-range or turns-range)"});
        return std::nullopt;
    }
    const auto from = TryReadDecimal(text.substr(colon + 1, comma - colon - 1));
    const auto to = TryReadDecimal(text.substr(comma + 1));
    if (!from || !to) {
        error = Joined(
            {"expected FROM,TO as 32-bit decimal integers but got '", text.substr(colon + 1), "'"});
        return std::nullopt;
    }
    return StatRange{stat.stat->field, *from, *to};
}

std::string StatRangeWord(const StatRange& range) {
    return Joined(
        {StatName(range.stat), ":", WriteInteger(range.from), ",", WriteInteger(range.to)});
}

}  // namespace unitbatch
