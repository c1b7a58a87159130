#pragma once

#include <atomic>

#include "units/unit_report_sink.h"

namespace unitbatch {

// How a run treats its output, apart from what the conversion does to it.
struct RunOptions {
    // Sync the output file and its folder, so that a completed output
    // survives a power loss. Skipping it keeps every other guarantee.
    bool syncOutput = true;
    // When it holds anything but 0 (the number of a signal, stored by its
    // handler), the run stops, removes its temporary file and raises
    // RunStopped; a run checks for a stop before each unit and after every
    // 256 KiB of other lines.
    const std::atomic<int>* stopRequested = nullptr;
    // Do the whole run, reading, deciding and reporting as usual, but create
    // no file: the output goes nowhere and is not logged as created.
    bool dryRun = false;
    // When given, receives the record of every unit block.
    UnitReportSink* unitReport = nullptr;
    // Change the numbers and nothing else: each line keeps its own line end,
    // ownership lines are not trimmed, a morale line keeps its spacing, and
    // lone carriage returns and Ctrl-Z are ordinary bytes.
    bool keepLayout = false;
    // Keep every new value within the game's limits (see StatLimits).
    bool clamp = false;
};

}  // namespace unitbatch
