#include "reference_values.h"

#include <array>

#include "reference_lines.h"

namespace unitbatch::fuzz {
namespace {

struct Caption {
    std::string_view keyword;
    std::int32_t field;
    std::string_view caption;
};

// The window's captions of the catalogue's fields; any other field is a
// "Значение".
constexpr std::array<Caption, 18> kCaptions{{
    {"stat_cost", 3, "Содержание"},
    {"stat_cost", 4, "Цена улучшения оружия"},
    {"stat_cost", 5, "Цена улучшения брони"},
    {"stat_pri", 1, "Атака"},
    {"stat_pri", 2, "Бонус натиска"},
    {"stat_pri", 4, "Дальность стрельбы"},
    {"stat_pri", 5, "Боезапас"},
    {"stat_sec", 1, "Атака второго оружия"},
    {"stat_sec", 2, "Натиск второго оружия"},
    {"stat_pri_armour", 1, "Броня"},
    {"stat_pri_armour", 2, "Навык защиты"},
    {"stat_pri_armour", 3, "Щит"},
    {"stat_sec_armour", 1, "Броня скакуна"},
    {"stat_sec_armour", 2, "Защита скакуна"},
    {"stat_health", 1, "Хиты"},
    {"soldier", 2, "Численность отряда"},
    {"stat_charge_dist", 1, "Дистанция натиска"},
    {"stat_heat", 1, "Утомление от жары"},
}};

constexpr std::string_view kMorale = "stat_mental";
constexpr std::string_view kCost = "stat_cost";

}  // namespace

bool ReferenceValue::Holds(std::string_view line) const {
    switch (kind) {
        case Kind::Morale:
            return HasKeyword(line, kMorale);
        case Kind::Turns:
        case Kind::Cost:
            return HasKeyword(line, kCost);
        case Kind::CustomBattleCost:
            return HasKeyword(line, kCost) && FieldPlace(line, kCost.size(), 6).has_value();
        case Kind::Field:
            return IsLineOf(line, field.keyword) &&
                   FieldPlace(line, field.keyword.size(), field.field).has_value();
    }
    return false;
}

NumberPlace ReferenceValue::Place(std::string_view line) const {
    switch (kind) {
        case Kind::Morale:
            return MoralePlace(line);
        case Kind::Turns:
            return TurnsPlace(line);
        case Kind::Cost:
            return CostPlace(line);
        case Kind::CustomBattleCost:
            return FieldPlace(line, kCost.size(), 6).value_or(NumberPlace{});
        case Kind::Field:
            return FieldPlace(line, field.keyword.size(), field.field).value_or(NumberPlace{});
    }
    return {};
}

std::optional<std::int32_t> ReferenceValue::TryRead(std::string_view line) const {
    return ReferenceNumber(Place(line).In(line));
}

std::int32_t ReferenceValue::Read(std::string_view line, std::size_t index) const {
    const std::string_view text = Place(line).In(line);
    if (const auto value = ReferenceNumber(text)) return *value;
    throw ReferenceFailure{ConversionError::Kind::InvalidInteger,
                           "'" + ReferenceLower(text) + "' is not a valid integer value", index};
}

std::string ReferenceValue::Rewritten(const std::string& line, std::int32_t value,
                                      bool keepLayout) const {
    const std::string number = DecimalText(value);
    if (kind == Kind::Morale && !keepLayout) {
        return line.substr(0, 11) + "  " + number + line.substr(line.find(','));
    }
    const NumberPlace place = Place(line);
    return line.substr(0, place.begin) + number + line.substr(place.end);
}

std::string ReferenceValue::LogMiddle() const {
    switch (kind) {
        case Kind::Morale:
            return ":      боевой дух установлен:= ";
        case Kind::Turns:
            return ":      скорость найма установлена:= ";
        case Kind::Cost:
            return ":      цена установлена:= ";
        case Kind::CustomBattleCost:
            return ":      цена в пользовательской битве установлена:= ";
        case Kind::Field:
            break;
    }
    std::string caption = "Значение";
    for (const Caption& c : kCaptions) {
        if (c.keyword == field.keyword && c.field == field.field) caption = c.caption;
    }
    return ":      " + caption + " (" + field.keyword + " " + DecimalText(field.field) + "):= ";
}

std::vector<ReferenceValue> ChangedValues(const ConversionSettings& settings) {
    using enum ReferenceValue::Kind;
    switch (settings.characteristic) {
        case Characteristic::Morale:
            return {{Morale, {}}};
        case Characteristic::Cost:
            return {{Cost, {}}, {CustomBattleCost, {}}};
        case Characteristic::RecruitmentTurns:
            return {{Turns, {}}};
        case Characteristic::Field:
            break;
    }
    return {{Field, settings.field}};
}

std::string DecimalText(std::int64_t value) {
    if (value == 0) return "0";
    const bool negative = value < 0;
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits;
    while (magnitude > 0) {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    }
    return negative ? "-" + digits : digits;
}

}  // namespace unitbatch::fuzz
