#include "units/unit_record.h"

#include <string_view>
#include <vector>

#include "conversion_error.h"
#include "units/field_readers.h"
#include "units/line_kinds.h"
#include "units/text_ops.h"

namespace unitbatch {
namespace {

// A strict field reader made lenient: a number it cannot read gives none.
template <typename Reader>
std::optional<std::int32_t> Lenient(Reader read, std::string_view line) {
    try {
        return read(line);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

std::string JoinedEntries(std::string_view ownershipLine) {
    std::string joined;
    for (const std::string& entry : OwnershipEntries(ownershipLine)) {
        if (entry.empty()) continue;
        if (!joined.empty()) joined += ' ';
        joined += entry;
    }
    return joined;
}

}  // namespace

UnitRecord ReadUnitRecord(const UnitBlock& block, std::uint64_t typeLineNumber) {
    UnitRecord record;
    record.typeLineNumber = typeLineNumber;
    if (block.empty()) return record;
    record.name = TrimView(std::string_view(block[0]).substr(kTypeKeyword.size()));
    const std::string* costLine = nullptr;
    for (std::size_t i = 1; i < block.size(); ++i) {
        const std::string& line = block[i];
        if (IsCategoryLine(line)) {
            record.category = CategoryValue(line);
        } else if (IsMoraleLine(line)) {
            record.moraleBefore = Lenient(ReadMorale, line);
        } else if (IsCostLine(line)) {
            costLine = &line;
        } else if (IsOwnershipLine(line)) {
            record.ownership = JoinedEntries(line);
        }
    }
    if (costLine != nullptr) {
        record.recruitmentTurns = Lenient(ReadRecruitmentTurns, *costLine);
        record.cost = Lenient(ReadCost, *costLine);
    }
    return record;
}

std::optional<std::int32_t> LastMorale(const UnitBlock& block) {
    for (std::size_t i = block.size(); i-- > 0;) {
        if (IsMoraleLine(block[i])) return Lenient(ReadMorale, block[i]);
    }
    return std::nullopt;
}

}  // namespace unitbatch
