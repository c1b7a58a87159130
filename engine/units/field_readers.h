#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace unitbatch {

// Reads a field's number from its trimmed text; upper and lower case read
// alike. Raises the conversion error, with the text lower-cased, when there is
// no number.
std::int32_t ReadField(std::string_view text);

// Category line: columns 9 to the end, trimmed, lower-cased.
std::string CategoryValue(std::string_view categoryLine);

// Morale line: columns 12 up to the first comma, trimmed, lower-cased, read as
// an integer. Raises the conversion error when there is no number there.
std::int32_t ReadMorale(std::string_view moraleLine);

// Cost line: the recruitment turns (columns 10 up to the first comma) and the
// cost (between the first and the second comma). Both raise the conversion
// error when there is no number there.
std::int32_t ReadRecruitmentTurns(std::string_view costLine);
std::int32_t ReadCost(std::string_view costLine);

// The custom-battle cost of a cost line: the sixth field of its data (see
// LineData: the bytes after the keyword up to the first ';'). A line with
// fewer than six fields has none. Reading raises the conversion error when there is
// no number there.
bool HasCustomBattleCost(std::string_view costLine) noexcept;
std::int32_t ReadCustomBattleCost(std::string_view costLine);

// The text each number reader reads, before lower-casing: the field's slice
// without bytes 0..32 at either end, as a view into the line (empty when the
// field is missing). Rewriting a field replaces exactly this text.
std::string_view MoraleText(std::string_view moraleLine) noexcept;
std::string_view RecruitmentTurnsText(std::string_view costLine) noexcept;
std::string_view CostText(std::string_view costLine) noexcept;
std::string_view CustomBattleCostText(std::string_view costLine) noexcept;

// Ownership line: columns 10 to the end, lower-cased, trimmed, split at every
// comma with blanks (byte 32) dropped. k commas give k + 1 entries.
std::vector<std::string> OwnershipEntries(std::string_view ownershipLine);
void OwnershipEntries(std::string_view ownershipLine, std::vector<std::string>& entries);

}  // namespace unitbatch
