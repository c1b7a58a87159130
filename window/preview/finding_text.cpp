/*
 * Turns a finding into its one-line message in the window's language. Each message is marked with
 * QT_TRANSLATE_NOOP under the same context that Tr looks it up in, so the marked texts and the
 * lookups agree. FindingText picks a message by the finding's kind. ValueText names the value
 * involved, LimitText states the bounds, UnitText names a unit with its line, and Counted writes a
 * number with its noun in the right form.
 */
#include "finding_text.h"

#include <QCoreApplication>
#include <limits>

#include "stat_captions.h"
#include "unit_text.h"
#include "units/stat_catalogue.h"

namespace unitbatch {
namespace {

constexpr char kContext[] = "unitbatch::FindingText";

// The context must equal the one given to each QT_TRANSLATE_NOOP below, or no translation is
// found.
QString Tr(const char* text) { return QCoreApplication::translate(kContext, text); }

QString Number(std::uint64_t n) { return QString::number(n); }

// "N noun", the noun in the form the count takes. The Russian forms (one: 1,
// 21, …; few: 2-4, 22-24, …; many: the others) are the source's; a
// translation gives its own forms for the count (its numerus forms of
// `many`).
QString Counted(std::uint64_t n, const char* one, const char* few, const char* many) {
    // Whether the noun is singular or plural depends on n's last two digits
    // alone in Russian, and on whether n is 1 in English.
    const int representative = static_cast<int>(n < 200 ? n : 100 + n % 100);
    // translate takes an int count, so any n over 199 becomes 100 plus its last two digits: 1021
    // gives 121. This keeps the last two digits and keeps any large n away from 1.
    const QString translated = QCoreApplication::translate(kContext, many, nullptr, representative);
    // When no translation is loaded, the source text comes back unchanged, and the Russian forms
    // are chosen below.
    if (translated != QString::fromUtf8(many)) return Number(n) + QLatin1Char(' ') + translated;
    const std::uint64_t lastTwo = n % 100;
    const std::uint64_t last = n % 10;
    const char* noun = many;
    // Examples: 21 and 101 take `one`; 11 and 111 take `many`; 22 takes `few`; 12 to 14 take
    // `many`.
    if (last == 1 && lastTwo != 11) {
        noun = one;
    } else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) {
        noun = few;
    }
    return Number(n) + QLatin1Char(' ') + QString::fromUtf8(noun);
}

QString Name(std::string_view name) { return DecodeUnitText(name); }

// "«name» (строка N)".
QString UnitText(const Finding::Unit& unit) {
    // The name passes through DecodeUnitText, the same decoding applied to every name and quoted
    // text in this file.
    return Tr(QT_TRANSLATE_NOOP("unitbatch::FindingText", "«%1» (строка %2)"))
        .arg(Name(unit.name), Number(unit.line));
}

// Expects f.limit to be set, since it is dereferenced here. The wording depends first on how many
// units share the finding, then on whether the value is the one after the change.
QString LimitFindingText(const Finding& f) {
    const QString bounds = LimitText(*f.limit, f.general);
    const QString value = QString::number(f.number);
    const QString stat = ValueText(f.value, f.field, f.rebalanced);
    // With several units, the message gives their count and the first unit's name and value;
    // afterChange is not looked at on this path.
    if (f.units > 1) {
        return Tr(QT_TRANSLATE_NOOP("unitbatch::FindingText",
                                    "%1 после изменения вне пределов игры (%2) у %3; первый — "
                                    "%4: %5"))
            .arg(stat, bounds,
                 Counted(f.units, "юнита", "юнитов",
                         QT_TRANSLATE_N_NOOP("unitbatch::FindingText", "юнитов")),
                 UnitText(f.unit), value);
    }
    if (f.afterChange) {
        return Tr(QT_TRANSLATE_NOOP("unitbatch::FindingText",
                                    "%1 юнита %2 после изменения: %3 — вне пределов игры (%4)"))
            .arg(stat, UnitText(f.unit), value, bounds);
    }
    return Tr(QT_TRANSLATE_NOOP("unitbatch::FindingText",
                                "%1 юнита %2: %3 — вне пределов игры (%4)"))
        .arg(stat, UnitText(f.unit), value, bounds);
}

}  // namespace

QString ValueText(ValueKind kind, const StatField* field, bool rebalanced) {
    QString text;
    switch (kind) {
        case ValueKind::Morale:
            text = Tr(QT_TRANSLATE_NOOP("unitbatch::FindingText", "Боевой дух (stat_mental 1)"));
            break;
        case ValueKind::RecruitmentTurns:
            text = Tr(QT_TRANSLATE_NOOP("unitbatch::FindingText", "Скорость найма (stat_cost 1)"));
            break;
        case ValueKind::Cost:
            text = Tr(QT_TRANSLATE_NOOP("unitbatch::FindingText", "Цена (stat_cost 2)"));
            break;
        case ValueKind::CustomBattleCost:
            text = Tr(QT_TRANSLATE_NOOP("unitbatch::FindingText",
                                        "Цена в пользовательской битве (stat_cost 6)"));
            break;
        case ValueKind::Field: {
            // A Field value is captioned from the catalogue when FindStat knows its keyword and
            // field, and with the generic caption otherwise; when a field is given, its keyword
            // and number follow in parentheses.
            const CatalogueStat* stat = field != nullptr ? FindStat(*field) : nullptr;
            const QString caption =
                stat != nullptr ? StatCaption(*stat)
                                : Tr(QT_TRANSLATE_NOOP("unitbatch::FindingText", "Значение"));
            text = caption + QStringLiteral(" (") +
                   (field != nullptr
                        ? Name(field->keyword) + QLatin1Char(' ') + QString::number(field->field)
                        : QString()) +
                   QLatin1Char(')');
            break;
        }
    }
    if (rebalanced) text += QStringLiteral(" (rebalance_statblock)");
    return text;
}

QString LimitText(const StatLimit& limit, bool general) {
    // The general's bound applies only to a general's unit and only when the limit has one;
    // otherwise the ordinary highest is used.
    const bool generalBound = general && limit.highestForGeneral.has_value();
    const std::int32_t highest = generalBound ? *limit.highestForGeneral : limit.highest;
    // The int32 extremes mark a missing bound: lowest 6 and highest 60 read "от 6 до 60", while a
    // lowest at the minimum reads "не больше 60".
    const bool noLowest = limit.lowest == std::numeric_limits<std::int32_t>::min();
    const bool noHighest = highest == std::numeric_limits<std::int32_t>::max();
    QString text;
    if (noLowest) {
        text = Tr(QT_TRANSLATE_NOOP("unitbatch::FindingText", "не больше %1"))
                   .arg(QString::number(highest));
    } else if (noHighest) {
        text = Tr(QT_TRANSLATE_NOOP("unitbatch::FindingText", "не меньше %1"))
                   .arg(QString::number(limit.lowest));
    } else {
        text = Tr(QT_TRANSLATE_NOOP("unitbatch::FindingText", "от %1 до %2"))
                   .arg(QString::number(limit.lowest), QString::number(highest));
    }
    // The general's note is added only when the general's bound was actually used.
    if (generalBound) {
        text += Tr(QT_TRANSLATE_NOOP("unitbatch::FindingText", " у юнита полководца"));
    }
    return text;
}

QString FindingText(const Finding& f) {
    switch (f.kind) {
        case FindingKind::UnfinishedUnit:
            return Tr(QT_TRANSLATE_NOOP("unitbatch::FindingText",
                                        "юнит «%1» начинается до строки ownership юнита %2: оба "
                                        "читаются как один юнит «%3»"))
                .arg(Name(f.other.name), UnitText(f.unit), Name(f.unit.name));
        case FindingKind::EndOfInput:
            return Tr(QT_TRANSLATE_NOOP("unitbatch::FindingText",
                                        "байт 26 (Ctrl-Z) в начале строки завершает чтение: %1 "
                                        "(%2) с него до конца файла не читаются и не копируются"))
                .arg(Counted(f.lostLines, "строка", "строки",
                             QT_TRANSLATE_N_NOOP("unitbatch::FindingText", "строк")),
                     Counted(f.lostBytes, "байт", "байта",
                             QT_TRANSLATE_N_NOOP("unitbatch::FindingText", "байт")));
        // A single carriage return has its own wording, without a count.
        case FindingKind::CarriageReturn:
            if (f.count == 1) {
                return Tr(QT_TRANSLATE_NOOP(
                    "unitbatch::FindingText",
                    "возврат каретки (байт 13) не в конце строки: прогон его отбрасывает"));
            }
            return Tr(QT_TRANSLATE_NOOP(
                          "unitbatch::FindingText",
                          "%1 каретки (байт 13) не в конце строки: прогон их отбрасывает"))
                .arg(Counted(f.count, "возврат", "возврата",
                             QT_TRANSLATE_N_NOOP("unitbatch::FindingText", "возвратов")));
        case FindingKind::NoOwnership:
            return Tr(QT_TRANSLATE_NOOP("unitbatch::FindingText",
                                        "чтение кончается внутри юнита «%1», до его строки "
                                        "ownership: прогон оставляет юнит как есть"))
                .arg(Name(f.unit.name));
        case FindingKind::NoUnits:
            return Tr(QT_TRANSLATE_NOOP(
                "unitbatch::FindingText",
                "в файле нет ни одного юнита (ни одной строки type): прогону нечего менять"));
        // The rejected text is quoted as read from the file, decoded like the names.
        case FindingKind::Number:
            return Tr(QT_TRANSLATE_NOOP("unitbatch::FindingText",
                                        "%1 юнита %2: '%3' — не целое число"))
                .arg(ValueText(f.value, f.field, f.rebalanced), UnitText(f.unit), Name(f.text));
        case FindingKind::Limit:
            return LimitFindingText(f);
        case FindingKind::DuplicateName:
            return Tr(QT_TRANSLATE_NOOP("unitbatch::FindingText",
                                        "второй юнит с именем «%1»: первый — %2"))
                .arg(Name(f.unit.name), UnitText(f.other));
        case FindingKind::Fields:
            return Tr(QT_TRANSLATE_NOOP("unitbatch::FindingText",
                                        "в строке %1 юнита %2 %3, а нужно %4"))
                .arg(Name(f.keyword), UnitText(f.unit),
                     Counted(f.count, "поле", "поля",
                             QT_TRANSLATE_N_NOOP("unitbatch::FindingText", "полей")),
                     QString::number(f.expected));
    }
    // Reached only for a kind value not listed above, and gives an empty text.
    return {};
}

}  // namespace unitbatch
