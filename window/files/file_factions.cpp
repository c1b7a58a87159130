/*
 * Scans a unit file line by line, keeps only ownership lines, splits them with the run's entry
 * reader and collects each non-empty entry the first time it appears.
 */
#include "file_factions.h"

#include <QFile>
#include <string_view>
#include <unordered_set>

#include "units/field_readers.h"
#include "units/line_kinds.h"

namespace unitbatch {

std::optional<std::vector<std::string>> FactionsOfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    std::vector<std::string> factions;
    std::unordered_set<std::string> seen;
    std::vector<std::string> entries;
    while (!file.atEnd()) {
        const QByteArray bytes = file.readLine();
        std::string_view line(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        if (!IsOwnershipLine(line)) continue;
        OwnershipEntries(line, entries);
        for (std::string& entry : entries) {
            // seen.insert reports a repeat as false, so duplicates and empty entries are skipped
            // while factions keeps first-seen order.
            if (entry.empty() || !seen.insert(entry).second) continue;
            factions.push_back(std::move(entry));
        }
    }
    // A read error partway through gives none rather than a partial list.
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return factions;
}

}  // namespace unitbatch
