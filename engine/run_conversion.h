#pragma once

#include <string>

#include "conversion_settings.h"
#include "file_system.h"
#include "line_reader.h"
#include "line_writer.h"
#include "run_observer.h"

namespace unitbatch {

inline constexpr const char* kFileCreatedLog = "Файл создан :";
inline constexpr const char* kAnalysingStatus = "Анализ юнита: ";
inline constexpr const char* kFinishedStatus = "Анализ завершен";

// One conversion: reads `inputPath`, writes "_new_<name>" beside it, and
// reports through `observer`. Errors are raised as ConversionError. A failed
// run closes both files and removes its incomplete output; the input is never
// written.
void RunConversion(const std::string& inputPath, const TConversionSettings& settings,
                   RunObserver& observer);
void RunConversion(const std::string& inputPath, const TConversionSettings& settings,
                   RunObserver& observer, FileSystem& files);

// The line loop of a run: copies lines outside unit blocks, gathers each block
// from its type line to its ownership line, analyses it and writes it back.
// A block that the input ends inside is written as gathered, unanalysed.
void ConvertLines(LineReader& input, LineWriter& output, const TConversionSettings& settings,
                  RunObserver& observer);

}  // namespace unitbatch
