#pragma once

#include <span>
#include <string>

#include "conversion_settings.h"
#include "platform/file_system.h"
#include "run/run_observer.h"
#include "run/run_options.h"

namespace unitbatch {

// One conversion: reads `inputPath` and writes "_new_<name>" beside it,
// reporting through `observer`. The output is written to a temporary file in
// the same folder and renamed over "_new_<name>" only when it is complete (and
// synced, unless `options` say otherwise), so that name holds either the
// earlier file or the whole new one. Errors are raised as ConversionError, a
// stop (options.stopRequested) as RunStopped; either way the temporary file
// is removed first and an earlier "_new_<name>" stays as it was. Only a
// failing folder sync comes after the rename: it is reported, with the whole
// new output already in place, as a ConversionError whose outputInPlace() is
// true. The input is never written. A dry run
// (options.dryRun) does all of this but create, log, sync or rename any file.
void RunConversion(const std::string& inputPath, const ConversionSettings& settings,
                   RunObserver& observer, const RunOptions& options = {});
// The same with several rules, applied to each unit in turn (a recipe).
void RunConversion(const std::string& inputPath, std::span<const ConversionSettings> rules,
                   RunObserver& observer, FileSystem& files, const RunOptions& options = {});
void RunConversion(const std::string& inputPath, const ConversionSettings& settings,
                   RunObserver& observer, FileSystem& files, const RunOptions& options = {});

}  // namespace unitbatch
