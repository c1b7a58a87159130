#pragma once

#include <string_view>

namespace unitbatch {

// A line is of a kind when its first bytes, lower-cased, are the kind's
// keyword (lower-case letters and '_'). The keyword must start in column 1;
// anything may follow it. Inline: it runs for every line of the file.
inline bool StartsWithKeyword(std::string_view line, std::string_view keyword) noexcept {
    if (line.size() < keyword.size()) return false;
    for (size_t i = 0; i < keyword.size(); ++i) {
        const char k = keyword[i];
        const char c = line[i];
        if (c != k && !(k >= 'a' && k <= 'z' && c == k - ('a' - 'A'))) return false;
    }
    return true;
}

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
