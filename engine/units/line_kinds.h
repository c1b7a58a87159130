#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace unitbatch {

// A keyword made ready for comparing eight bytes at a time: its first words
// as the line's bytes must read, and in each the bits that may differ (bit 5
// of a letter, which sets it lower case and nothing else to a letter).
struct KeywordPattern {
    static constexpr std::size_t kWords = 2;

    constexpr explicit KeywordPattern(std::string_view keyword) noexcept : text(keyword) {
        for (std::size_t w = 0; w < kWords && 8 * (w + 1) <= keyword.size(); ++w) {
            ++words;
            for (std::size_t j = 0; j < 8; ++j) {
                const char k = keyword[8 * w + j];
                const std::size_t shift =
                    8 * (std::endian::native == std::endian::little ? j : 7 - j);
                value[w] |= std::uint64_t{static_cast<unsigned char>(k)} << shift;
                if (k >= 'a' && k <= 'z') fold[w] |= std::uint64_t{0x20} << shift;
            }
        }
    }

    std::string_view text;
    std::size_t words = 0;
    std::uint64_t value[kWords] = {};
    std::uint64_t fold[kWords] = {};
};

// A line is of a kind when its first bytes, lower-cased, are the kind's
// keyword (lower-case letters and '_'). The keyword must start in column 1;
// anything may follow it. Inline: it runs for every line of the file.
inline bool StartsWithKeyword(std::string_view line, const KeywordPattern& keyword) noexcept {
    if (line.size() < keyword.text.size()) return false;
    for (std::size_t w = 0; w < keyword.words; ++w) {
        std::uint64_t text;
        std::memcpy(&text, line.data() + 8 * w, 8);
        if ((text | keyword.fold[w]) != keyword.value[w]) return false;
    }
    for (std::size_t i = 8 * keyword.words; i < keyword.text.size(); ++i) {
        const char k = keyword.text[i];
        const char c = line[i];
        if (c != k && !(k >= 'a' && k <= 'z' && c == k - ('a' - 'A'))) return false;
    }
    return true;
}

inline bool StartsWithKeyword(std::string_view line, std::string_view keyword) noexcept {
    return StartsWithKeyword(line, KeywordPattern(keyword));
}

inline constexpr std::string_view kTypeKeyword = "type";
inline constexpr std::string_view kOwnershipKeyword = "ownership";
inline constexpr std::string_view kCategoryKeyword = "category";
inline constexpr std::string_view kMoraleKeyword = "stat_mental";
inline constexpr std::string_view kCostKeyword = "stat_cost";
inline constexpr std::string_view kRebalanceKeyword = "rebalance_statblock";

inline constexpr KeywordPattern kTypePattern{kTypeKeyword};
inline constexpr KeywordPattern kOwnershipPattern{kOwnershipKeyword};
inline constexpr KeywordPattern kCategoryPattern{kCategoryKeyword};
inline constexpr KeywordPattern kMoralePattern{kMoraleKeyword};
inline constexpr KeywordPattern kCostPattern{kCostKeyword};
inline constexpr KeywordPattern kRebalancePattern{kRebalanceKeyword};

inline bool IsTypeLine(std::string_view line) noexcept {
    return StartsWithKeyword(line, kTypePattern);
}
inline bool IsOwnershipLine(std::string_view line) noexcept {
    return StartsWithKeyword(line, kOwnershipPattern);
}
inline bool IsCategoryLine(std::string_view line) noexcept {
    return StartsWithKeyword(line, kCategoryPattern);
}
inline bool IsMoraleLine(std::string_view line) noexcept {
    return StartsWithKeyword(line, kMoralePattern);
}
inline bool IsCostLine(std::string_view line) noexcept {
    return StartsWithKeyword(line, kCostPattern);
}
// In remastered unit files, the stat lines after this line (which follows the
// ownership line) are the unit's rebalanced stats.
inline bool IsRebalanceLine(std::string_view line) noexcept {
    return StartsWithKeyword(line, kRebalancePattern);
}

// The keywords of the lines a rule reads beyond the ones above (the lines of
// a field stat, class and attributes lines). A line has such a keyword when it
// starts with it, letter case ignored, and the keyword is followed by a byte
// 0..32 or the line's end, so that stat_pri does not take stat_pri_armour
// lines. Keywords of the kinds above keep their own rule: a line that starts
// with one is of its kind, whatever follows.
class LineKeyword {
  public:
    explicit LineKeyword(std::string keyword)
        : keyword_(std::move(keyword)),
          pattern_(keyword_),
          wholeWord_(!IsPrefixKeyword(keyword_)),
          head_(HeadOf(keyword_)) {}
    LineKeyword(const LineKeyword& other) : LineKeyword(other.keyword_) {}
    LineKeyword& operator=(const LineKeyword& other) {
        if (this != &other) *this = LineKeyword(other.keyword_);
        return *this;
    }
    LineKeyword(LineKeyword&& other) noexcept
        : LineKeyword(static_cast<const LineKeyword&>(other)) {}
    LineKeyword& operator=(LineKeyword&& other) noexcept {
        keyword_ = other.keyword_;
        pattern_ = KeywordPattern(keyword_);
        wholeWord_ = other.wholeWord_;
        head_ = other.head_;
        return *this;
    }

    bool Matches(std::string_view line) const noexcept {
        if (!StartsWithKeyword(line, pattern_)) return false;
        if (!wholeWord_ || line.size() == keyword_.size()) return true;
        return static_cast<unsigned char>(line[keyword_.size()]) <= 32;
    }
    const std::string& keyword() const noexcept { return keyword_; }
    // Whether a line whose first four bytes, each with bit 5 set, read as
    // `head` (see KindOfUnitLine) may have this keyword: a quick test before
    // Matches.
    bool MayStartWith(std::uint32_t head) const noexcept { return head_ == 0 || head_ == head; }

    // Whether a line of this keyword is of one of the kinds above.
    static bool IsPrefixKeyword(std::string_view keyword) noexcept {
        return keyword == kTypeKeyword || keyword == kOwnershipKeyword ||
               keyword == kCategoryKeyword || keyword == kMoraleKeyword ||
               keyword == kCostKeyword || keyword == kRebalanceKeyword;
    }

  private:
    // The keyword's first four bytes with bit 5 set, when they are all
    // letters (bit 5 then folds exactly the letters); 0, no quick test.
    static std::uint32_t HeadOf(std::string_view keyword) noexcept {
        if (keyword.size() < 4) return 0;
        std::uint32_t head = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            if (keyword[i] < 'a' || keyword[i] > 'z') return 0;
        }
        std::memcpy(&head, keyword.data(), sizeof head);
        return head | 0x20202020u;
    }

    std::string keyword_;  // lower case
    KeywordPattern pattern_;
    bool wholeWord_;
    std::uint32_t head_ = 0;
};

// The kinds of line of a unit that the analysis reads. Keyword: a line of one
// of the keywords a rule reads (see LineKeyword).
enum class UnitLineKind : std::uint8_t {
    Other,
    Category,
    Morale,
    Cost,
    Ownership,
    Rebalance,
    Keyword
};

// The kind of a line inside a block, by the rules above. Its first four bytes,
// lower-cased, pick the one keyword it may have, so that most lines are told
// apart by one comparison or two.
inline UnitLineKind KindOfUnitLine(std::string_view line) noexcept {
    constexpr std::size_t kShortestKeyword = kCategoryKeyword.size();
    static_assert(
        kShortestKeyword <= kOwnershipKeyword.size() && kShortestKeyword <= kMoraleKeyword.size() &&
        kShortestKeyword <= kCostKeyword.size() && kShortestKeyword <= kRebalanceKeyword.size());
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
    } else if (word == head("reba")) {
        if (IsRebalanceLine(line)) return UnitLineKind::Rebalance;
    }
    return UnitLineKind::Other;
}

// Whether a line of kind Other has one of the keywords a run's rules read
// beyond those of the kinds: then it is of the kind Keyword.
inline UnitLineKind KindOfKeywordLine(std::string_view line,
                                      std::span<const LineKeyword> keywords) noexcept {
    std::uint32_t head = 0;  // no keyword with a quick test starts a line this short
    if (line.size() >= 4) {
        std::memcpy(&head, line.data(), sizeof head);
        head |= 0x20202020u;
    }
    for (const LineKeyword& keyword : keywords) {
        if (keyword.MayStartWith(head) && keyword.Matches(line)) return UnitLineKind::Keyword;
    }
    return UnitLineKind::Other;
}

// The kind of a line inside a block, with the keywords a run's rules read.
// The usual run has none of those, and its loop pays one test for them.
inline UnitLineKind KindOfUnitLine(std::string_view line,
                                   std::span<const LineKeyword> keywords) noexcept {
    const UnitLineKind kind = KindOfUnitLine(line);
    if (kind != UnitLineKind::Other || keywords.empty()) return kind;
    return KindOfKeywordLine(line, keywords);
}

}  // namespace unitbatch
