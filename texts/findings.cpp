#include "findings.h"

#include <limits>

#include "units/integer_text.h"
#include "units/stat_catalogue.h"

namespace unitbatch {
namespace {

// The Russian noun after a count: one (1, 21, …), few (2-4, 22-24, …) or
// many (0, 5-20, 25-30, …).
std::string Counted(std::uint64_t n, std::string_view one, std::string_view few,
                    std::string_view many) {
    const std::uint64_t lastTwo = n % 100;
    const std::uint64_t last = n % 10;
    std::string_view noun = many;
    if (last == 1 && lastTwo != 11) {
        noun = one;
    } else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) {
        noun = few;
    }
    std::string text = std::to_string(n);
    text.append(" ").append(noun);
    return text;
}

// "«name» (строка N)".
std::string UnitWords(const Finding::Unit& unit) {
    std::string text = "«";
    text.append(unit.name).append("» (строка ").append(std::to_string(unit.line)).append(")");
    return text;
}

// The value's caption, keyword and field: "Атака (stat_pri 1)", and after it
// " (rebalance_statblock)" for a rebalanced stat.
std::string ValueWords(const Finding& finding) {
    std::string text;
    switch (finding.value) {
        case ValueKind::Morale:
            text = "Боевой дух (stat_mental 1)";
            break;
        case ValueKind::RecruitmentTurns:
            text = "Скорость найма (stat_cost 1)";
            break;
        case ValueKind::Cost:
            text = "Цена (stat_cost 2)";
            break;
        case ValueKind::CustomBattleCost:
            text = "Цена в пользовательской битве (stat_cost 6)";
            break;
        case ValueKind::Field: {
            const StatField& field = *finding.field;
            const CatalogueStat* stat = FindStat(field);
            text.assign(stat != nullptr ? stat->caption : "Значение");
            text.append(" (").append(field.keyword).append(" ");
            text.append(WriteInteger(field.field)).append(")");
            break;
        }
    }
    if (finding.rebalanced) text.append(" (rebalance_statblock)");
    return text;
}

// The bounds of a limit: "не больше 63", "не меньше 0", "от 6 до 60", the
// general's bound with "у юнита полководца".
std::string LimitWords(const StatLimit& limit, bool general) {
    const bool generalBound = general && limit.highestForGeneral.has_value();
    const std::int32_t highest = generalBound ? *limit.highestForGeneral : limit.highest;
    const bool noLowest = limit.lowest == std::numeric_limits<std::int32_t>::min();
    const bool noHighest = highest == std::numeric_limits<std::int32_t>::max();
    std::string text;
    if (noLowest) {
        text = "не больше " + WriteInteger(highest);
    } else if (noHighest) {
        text = "не меньше " + WriteInteger(limit.lowest);
    } else {
        text = "от " + WriteInteger(limit.lowest) + " до " + WriteInteger(highest);
    }
    if (generalBound) text.append(" у юнита полководца");
    return text;
}

std::string LimitMessage(const Finding& f) {
    const std::string bounds = LimitWords(*f.limit, f.general);
    const std::string value = WriteInteger(f.number);
    std::string text = ValueWords(f);
    if (f.units > 1) {
        text.append(" после изменения вне пределов игры (").append(bounds).append(") у ");
        text.append(Counted(f.units, "юнита", "юнитов", "юнитов"));
        text.append("; первый — ").append(UnitWords(f.unit)).append(": ").append(value);
        return text;
    }
    text.append(" юнита ").append(UnitWords(f.unit));
    if (f.afterChange) text.append(" после изменения");
    text.append(": ").append(value).append(" — вне пределов игры (").append(bounds).append(")");
    return text;
}

}  // namespace

std::string_view FindingKindWord(FindingKind kind) noexcept {
    switch (kind) {
        case FindingKind::UnfinishedUnit:
            return "unfinished-unit";
        case FindingKind::EndOfInput:
            return "end-of-input";
        case FindingKind::CarriageReturn:
            return "carriage-return";
        case FindingKind::NoOwnership:
            return "no-ownership";
        case FindingKind::NoUnits:
            return "no-units";
        case FindingKind::Number:
            return "number";
        case FindingKind::Limit:
            return "limit";
        case FindingKind::DuplicateName:
            return "duplicate-name";
        case FindingKind::Fields:
            return "fields";
    }
    return {};
}

std::string FindingMessage(const Finding& f) {
    std::string text;
    switch (f.kind) {
        case FindingKind::UnfinishedUnit:
            text = "юнит «";
            text.append(f.other.name).append("» начинается до строки ownership юнита ");
            text.append(UnitWords(f.unit)).append(": оба читаются как один юнит «");
            text.append(f.unit.name).append("»");
            return text;
        case FindingKind::EndOfInput:
            text = "байт 26 (Ctrl-Z) в начале строки завершает чтение: ";
            text.append(Counted(f.lostLines, "строка", "строки", "строк")).append(" (");
            text.append(Counted(f.lostBytes, "байт", "байта", "байт"));
            text.append(") с него до конца файла не читаются и не копируются");
            return text;
        case FindingKind::CarriageReturn:
            if (f.count == 1) {
                return "возврат каретки (байт 13) не в конце строки: прогон его отбрасывает";
            }
            text = Counted(f.count, "возврат", "возврата", "возвратов");
            text.append(" каретки (байт 13) не в конце строки: прогон их отбрасывает");
            return text;
        case FindingKind::NoOwnership:
            text = "чтение кончается внутри юнита «";
            text.append(f.unit.name)
                .append("», до его строки ownership: прогон оставляет юнит как есть");
            return text;
        case FindingKind::NoUnits:
            return "в файле нет ни одного юнита (ни одной строки type): прогону нечего менять";
        case FindingKind::Number:
            text = ValueWords(f);
            text.append(" юнита ").append(UnitWords(f.unit)).append(": '");
            text.append(f.text).append("' — не целое число");
            return text;
        case FindingKind::Limit:
            return LimitMessage(f);
        case FindingKind::DuplicateName:
            text = "второй юнит с именем «";
            text.append(f.unit.name).append("»: первый — ").append(UnitWords(f.other));
            return text;
        case FindingKind::Fields:
            text = "в строке ";
            text.append(f.keyword).append(" юнита ").append(UnitWords(f.unit)).append(" ");
            text.append(Counted(f.count, "поле", "поля", "полей")).append(", а нужно ");
            text.append(std::to_string(f.expected));
            return text;
    }
    return text;
}

std::string FindingLine(std::string_view input, const Finding& finding) {
    std::string line(input);
    line.append(":").append(std::to_string(finding.line)).append(": ");
    line.append(FindingKindWord(finding.kind)).append(": ").append(FindingMessage(finding));
    return line;
}

}  // namespace unitbatch
