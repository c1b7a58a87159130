/*
 * Builds the tables that ForEachKeyword searches for each keyword: its first sixteen bytes packed
 * with case folding, a chain per hash bucket of its first eight or four bytes, and the bytes a
 * line may begin with.
 */
#include "check/keyword_index.h"

#include "units/line_kinds.h"

namespace unitbatch {

KeywordIndex::KeywordIndex() {
    byFirstEight_.fill(-1);
    byFirstFour_.fill(-1);
}

void KeywordIndex::Add(std::string_view word) {
    Keyword& keyword = keywords_.emplace_back();
    keyword.word = std::string(word);
    keyword.wholeWord = !LineKeyword::IsPrefixKeyword(word);
    for (std::size_t j = 0; j < word.size() && j < 16; ++j) {
        // Byte j goes where memcpy puts a line's byte j within word j / 8, so Has compares eight
        // bytes at once on either byte order.
        const std::size_t shift =
            8 * (std::endian::native == std::endian::little ? j % 8 : 7 - j % 8);
        const auto byte = static_cast<unsigned char>(word[j]);
        keyword.head[j / 8] |= std::uint64_t{byte} << shift;
        keyword.mask[j / 8] |= std::uint64_t{0xFF} << shift;
        if (byte >= 'a' && byte <= 'z') keyword.fold[j / 8] |= std::uint64_t{0x20} << shift;
    }
    if (!word.empty()) {
        const auto first = static_cast<unsigned char>(word.front());
        mayBegin_[first] = true;
        if (first >= 'a' && first <= 'z') mayBegin_[first - ('a' - 'A')] = true;
    }
    // Only the earlier keywords are compared, since the new one is last; a prefix keyword that
    // begins another makes ForEachKeyword keep looking after a match.
    for (std::size_t other = 0; other + 1 < keywords_.size(); ++other) {
        const Keyword& known = keywords_[other];
        const bool knownBegins = !known.wholeWord && word.starts_with(known.word);
        const bool begins = !keyword.wholeWord && std::string_view(known.word).starts_with(word);
        prefixOverlaps_ = prefixOverlaps_ || knownBegins || begins;
    }
    const auto k = static_cast<int>(keywords_.size() - 1);
    // Each new keyword heads its bucket's chain through `next`; one of three bytes or fewer goes
    // to shortKeywords_, which is tried for every line.
    if (word.size() >= 8) {
        const std::size_t bucket = Bucket(keyword.head[0]);
        keyword.next = byFirstEight_[bucket];
        byFirstEight_[bucket] = k;
    } else if (word.size() >= 4) {
        const std::size_t bucket = Bucket(FirstFour(word.data()));
        keyword.next = byFirstFour_[bucket];
        byFirstFour_[bucket] = k;
    } else {
        shortKeywords_.push_back(keywords_.size() - 1);
    }
}

}  // namespace unitbatch
