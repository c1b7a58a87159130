#pragma once

#include <string_view>

namespace unitbatch {

// A line is of a kind when its first bytes, lower-cased, are the kind's
// keyword. The keyword must start in column 1; anything may follow it.
bool StartsWithKeyword(std::string_view line, std::string_view keyword) noexcept;

inline constexpr std::string_view kTypeKeyword = "type";
inline constexpr std::string_view kOwnershipKeyword = "ownership";
inline constexpr std::string_view kCategoryKeyword = "category";
inline constexpr std::string_view kMoraleKeyword = "stat_mental";
inline constexpr std::string_view kCostKeyword = "stat_cost";

inline bool IsTypeLine(std::string_view line) noexcept {
    return StartsWithKeyword(line, kTypeKeyword);
}
inline bool IsOwnershipLine(std::string_view line) noexcept {
    return StartsWithKeyword(line, kOwnershipKeyword);
}
inline bool IsCategoryLine(std::string_view line) noexcept {
    return StartsWithKeyword(line, kCategoryKeyword);
}
inline bool IsMoraleLine(std::string_view line) noexcept {
    return StartsWithKeyword(line, kMoraleKeyword);
}
inline bool IsCostLine(std::string_view line) noexcept {
    return StartsWithKeyword(line, kCostKeyword);
}

}  // namespace unitbatch
