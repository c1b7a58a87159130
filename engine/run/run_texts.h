#pragma once

namespace unitbatch {

// The run's own log line and status texts.
inline constexpr const char* kFileCreatedLog = "Файл создан :";
inline constexpr const char* kAnalysingStatus = "Анализ юнита: ";
inline constexpr const char* kFinishedStatus = "Анализ завершен";

}  // namespace unitbatch
