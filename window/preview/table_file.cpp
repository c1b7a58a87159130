/*
 * Builds the whole CSV table in memory, running each unit through a CsvReport into a MemorySink,
 * then writes those bytes with one WriteWholeFile call and returns its error text.
 */
#include "table_file.h"

#include <string>

#include "lines/memory_sink.h"
#include "run/csv_report.h"
#include "whole_file.h"

namespace unitbatch {

QString SaveUnitTable(const QString& path, const std::vector<UnitRecord>& units,
                      std::span<const ConversionSettings> rules, char separator) {
    // The whole table first, for one write.
    MemorySink sink;
    {
        CsvReport table(sink, rules, separator);
        for (const UnitRecord& unit : units) table.AddUnit(unit);
        table.Flush();
    }
    return WriteWholeFile(path, sink.Bytes());
}

}  // namespace unitbatch
