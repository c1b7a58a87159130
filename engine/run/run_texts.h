#pragma once

#include <string>

#include "conversion_error.h"

namespace unitbatch {

// The run's own log line and status texts.
inline constexpr const char* kFileCreatedLog = "Файл создан :";
inline constexpr const char* kAnalysingStatus = "Анализ юнита: ";
inline constexpr const char* kFinishedStatus = "Анализ завершен";

// Where an error that a line caused arose: "строка N: " and the line as read.
inline std::string ErrorLineText(const ConversionError::Line& line) {
    return "строка " + std::to_string(line.number) + ": " + line.text;
}

}  // namespace unitbatch
