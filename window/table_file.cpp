#include "table_file.h"

#include <QSaveFile>
#include <string>

#include "lines/memory_sink.h"
#include "run/csv_report.h"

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
    const std::string& text = sink.Bytes();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        return file.errorString();
    }
    return {};
}

}  // namespace unitbatch
