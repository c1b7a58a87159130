#pragma once

#include <atomic>
#include <span>

#include "conversion_settings.h"
#include "lines/line_reader.h"
#include "lines/line_writer.h"
#include "run/run_observer.h"
#include "units/unit_report_sink.h"

namespace unitbatch {

// The line loop of a run: copies lines outside unit blocks, gathers each block
// from its type line to its ownership line, analyses it with each rule in
// turn (see RuleChain) and writes it back.
// With rebalanced stats on in any rule, the lines after the ownership line up
// to the next type line (or the end of the input) belong to the unit too, as
// its tail.
// A block that the input ends inside is written as gathered, unanalysed.
// Lines and units are taken where they lie in the read buffer; what the
// buffer cannot hold whole, or a line with a carriage return of its own, goes
// through the line reader; both ways hold one unit at a time. Lines are
// counted from 1, so that an error that a line causes names it (see
// ConversionError::line). The observer hears of each unit at its type line
// and of every number rewritten. When the reader keeps the layout, every line
// goes out with its own line end and the ownership lines untrimmed, so that
// only the numbers that change differ from the input. A run checks for
// a stop before each unit and after every 256 KiB of other lines: when
// `stopRequested` (if given) is set, it raises RunStopped. A `report` (when
// given) gets the record of every block, an unfinished one included
// (unselected).
// `clamp`: every new value is kept within the game's limits.
void ConvertLines(LineReader& input, LineWriter& output, std::span<const ConversionSettings> rules,
                  RunObserver& observer, const std::atomic<int>* stopRequested = nullptr,
                  UnitReportSink* report = nullptr, bool clamp = false);
// The same with one rule.
void ConvertLines(LineReader& input, LineWriter& output, const ConversionSettings& settings,
                  RunObserver& observer, const std::atomic<int>* stopRequested = nullptr,
                  UnitReportSink* report = nullptr);

}  // namespace unitbatch
