#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace unitbatch {

// A line is of a kind when its first bytes, lower-cased, are the kind's
// keyword (lower-case letters and '_'). The keyword must start in column 1;
// anything may follow it. Inline: it runs for every line of the file.
inline bool StartsWithKeyword(std::string_view line, std::string_view keyword) noexcept {
    if (line.size() < keyword.size()) return false;
    // Eight bytes at a time: setting bit 5 of a byte lower-cases the letters
    // that fold to a keyword's letter and nothing else, so the line's bytes
    // with that bit set where the keyword has a letter must equal the keyword.
    std::size_t i = 0;
    for (; i + 8 <= keyword.size(); i += 8) {
        std::uint64_t text;
        std::uint64_t word;
        std::memcpy(&text, line.data() + i, 8);
        std::memcpy(&word, keyword.data() + i, 8);
        unsigned char foldBytes[8];
        for (std::size_t j = 0; j < 8; ++j) {
            const char k = keyword[i + j];
            foldBytes[j] = k >= 'a' && k <= 'z' ? 0x20 : 0;
        }
        std::uint64_t fold;
        std::memcpy(&fold, foldBytes, 8);
        if ((text | fold) != word) return false;
    }
    for (; i < keyword.size(); ++i) {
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

// The kinds of line inside a unit block that the analysis reads.
enum class UnitLineKind : std::uint8_t { Other, Category, Morale, Cost, Ownership };

// The kind of a line inside a block, by the rules above. Its first four bytes,
// lower-cased, pick the one keyword it may have, so that most lines are told
// apart by one comparison or two.
inline UnitLineKind KindOfUnitLine(std::string_view line) noexcept {
    constexpr std::size_t kShortestKeyword = kCategoryKeyword.size();
    static_assert(kShortestKeyword <= kOwnershipKeyword.size() &&
                  kShortestKeyword <= kMoraleKeyword.size() &&
                  kShortestKeyword <= kCostKeyword.size());
    if (line.size() < kShortestKeyword) return UnitLineKind::Other;
    const auto head = [](const char* text) {
        std::uint32_t word;
        std::memcpy(&word, text, sizeof word);
        return word;
    };
    // The four bytes are letters in every keyword, so setting bit 5 of each
    // lower-cases exactly the letters that fold to them.
    const std::uint32_t word = head(line.data()) | 0x20202020u;
    if (word == head("stat")) {
        if (IsMoraleLine(line)) return UnitLineKind::Morale;
        if (IsCostLine(line)) return UnitLineKind::Cost;
    } else if (word == head("cate")) {
        if (IsCategoryLine(line)) return UnitLineKind::Category;
    } else if (word == head("owne")) {
        if (IsOwnershipLine(line)) return UnitLineKind::Ownership;
    }
    return UnitLineKind::Other;
}

}  // namespace unitbatch
