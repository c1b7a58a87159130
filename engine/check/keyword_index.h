#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace unitbatch {

// Tells which of a set of keywords a line has, by the rule of LineKeyword
// (letter case ignored; but for the keywords of the kinds, a byte 0..32 or
// the line's end after the keyword), with a few comparisons of eight bytes
// for each line: a check that tested every keyword in turn with
// LineKeyword::Matches took 1.67 times the instructions (callgrind, a
// generated file of 8 MiB).
class KeywordIndex {
  public:
    KeywordIndex();

    // Adds a keyword (lower case), numbered from 0 in the order added.
    void Add(std::string_view keyword);
    std::size_t size() const noexcept { return keywords_.size(); }
    const std::string& operator[](std::size_t k) const noexcept { return keywords_[k].word; }

    // Calls found(k) for each keyword k that `line` has.
    template <class Found>
    void ForEachKeyword(std::string_view line, Found&& found) const {
        if (line.empty() || !mayBegin_[static_cast<unsigned char>(line.front())]) return;
        // A line has two keywords only when one of them is a prefix keyword
        // that begins the other: else the first found is the only one.
        const auto take = [&](std::size_t k) {
            found(k);
            return !prefixOverlaps_;
        };
        if (line.size() >= 8) {
            for (int k = byFirstEight_[Bucket(FirstEight(line.data()))]; k >= 0;
                 k = keywords_[static_cast<std::size_t>(k)].next) {
                if (Has(line, keywords_[static_cast<std::size_t>(k)]) &&
                    take(static_cast<std::size_t>(k))) {
                    return;
                }
            }
        }
        if (line.size() >= 4) {
            for (int k = byFirstFour_[Bucket(FirstFour(line.data()))]; k >= 0;
                 k = keywords_[static_cast<std::size_t>(k)].next) {
                if (Has(line, keywords_[static_cast<std::size_t>(k)]) &&
                    take(static_cast<std::size_t>(k))) {
                    return;
                }
            }
        }
        for (const std::size_t k : shortKeywords_) {
            if (Has(line, keywords_[k]) && take(k)) return;
        }
    }

  private:
    // A keyword's first sixteen bytes as two words: a line's words, with
    // `fold` set (bit 5 where the keyword has a letter) and `mask` kept (the
    // bytes the keyword has), are `head` when the line begins with it.
    struct Keyword {
        std::string word;
        std::uint64_t head[2] = {};
        std::uint64_t fold[2] = {};
        std::uint64_t mask[2] = {};
        bool wholeWord = true;
        int next = -1;  // the next keyword of the same bucket
    };

    static constexpr unsigned kBucketBits = 6;

    static std::uint64_t FirstEight(const char* text) noexcept {
        std::uint64_t word;
        std::memcpy(&word, text, sizeof word);
        return word;
    }
    static std::uint64_t FirstFour(const char* text) noexcept {
        std::uint32_t word;
        std::memcpy(&word, text, sizeof word);
        return word;
    }
    // The bucket of a line's or keyword's first eight (or four) bytes, letter
    // case ignored (bit 5 set in every byte).
    static std::size_t Bucket(std::uint64_t firstEight) noexcept {
        return static_cast<std::size_t>(
            ((firstEight | 0x2020202020202020u) * 0x9E3779B97F4A7C15u) >> (64 - kBucketBits));
    }

    static bool Has(std::string_view line, const Keyword& keyword) noexcept {
        const std::size_t size = keyword.word.size();
        if (line.size() < size) return false;
        std::size_t from = 0;
        if (line.size() >= 16) {
            const std::uint64_t second = FirstEight(line.data() + 8);
            if (((FirstEight(line.data()) | keyword.fold[0]) & keyword.mask[0]) !=
                    keyword.head[0] ||
                ((second | keyword.fold[1]) & keyword.mask[1]) != keyword.head[1]) {
                return false;
            }
            from = size < 16 ? size : 16;
        } else if (line.size() >= 8) {
            if (((FirstEight(line.data()) | keyword.fold[0]) & keyword.mask[0]) !=
                keyword.head[0]) {
                return false;
            }
            from = size < 8 ? size : 8;
        }
        for (std::size_t i = from; i < size; ++i) {
            const char k = keyword.word[i];
            const char c = line[i];
            if (c != k && !(k >= 'a' && k <= 'z' && c == k - ('a' - 'A'))) return false;
        }
        return line.size() == size || !keyword.wholeWord ||
               static_cast<unsigned char>(line[size]) <= 32;
    }

    std::vector<Keyword> keywords_;
    std::array<bool, 256> mayBegin_{};  // the first bytes of the keywords, in either case
    std::array<int, 1u << kBucketBits> byFirstEight_;  // keywords of eight bytes or more
    std::array<int, 1u << kBucketBits> byFirstFour_;   // of four to seven
    std::vector<std::size_t> shortKeywords_;           // the others
    // Whether a prefix keyword (see LineKeyword) begins another keyword.
    bool prefixOverlaps_ = false;
};

}  // namespace unitbatch
