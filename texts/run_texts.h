#pragma once

#include <string>
#include <string_view>

#include "conversion_error.h"

namespace unitbatch {

// The Russian words of a run's status and log lines.
inline constexpr std::string_view kFileCreatedLog = "Файл создан :";
inline constexpr std::string_view kAnalysingStatus = "Анализ юнита: ";
inline constexpr std::string_view kFinishedStatus = "Анализ завершен";
// Between a unit's type line and the new value.
inline constexpr std::string_view kMoraleSetLog = ":      боевой дух установлен:= ";
inline constexpr std::string_view kCostSetLog = ":      цена установлена:= ";
inline constexpr std::string_view kCustomBattleCostSetLog =
    ":      цена в пользовательской битве установлена:= ";
inline constexpr std::string_view kTurnsSetLog = ":      скорость найма установлена:= ";
// A field's line: the type line, this, the caption, " (<keyword> <field>):= "
// and the value; a field outside the catalogue has the caption kValueCaption.
inline constexpr std::string_view kFieldSetLog = ":      ";
inline constexpr std::string_view kValueCaption = "Значение";
// After the value, when the line is one of the rebalanced stats.
inline constexpr std::string_view kRebalanceLogSuffix = " (rebalance_statblock)";
// Last, when the value is a limit of the game the rule's value was cut to:
// this, the limit, and ")".
inline constexpr std::string_view kClampedLog = " (ограничено: ";

// Where an error that a line caused arose: "строка N: " and the line as read.
inline std::string ErrorLineText(const ConversionError::Line& line) {
    return "строка " + std::to_string(line.number) + ": " + line.text;
}

}  // namespace unitbatch
