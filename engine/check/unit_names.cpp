#include "check/unit_names.h"

#include <cstring>
#include <limits>

#include "units/text_ops.h"

namespace unitbatch {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr std::size_t kFirstSlots = 1024;

// Eight bytes with A..Z as a..z: bit 7 of each byte that is a capital, moved
// to bit 5.
std::uint64_t LowerCaseEight(std::uint64_t word) noexcept {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
    const std::uint64_t low = word & kLow7;
    const std::uint64_t fromA = low + 0x3F3F3F3F3F3F3F3Fu;  // 0x80 - 'A'
    const std::uint64_t pastZ = low + 0x2525252525252525u;  // 0x80 - 'Z' - 1
    const std::uint64_t capitals = fromA & ~pastZ & ~word & ~kLow7;
    return word | (capitals >> 2);
}

// The finalizer of MurmurHash3: every bit of the result depends on every bit
// of `hash`, so that the table's slot, its low bits, does too.
std::uint64_t Mix(std::uint64_t hash) noexcept {
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDu;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53u;
    return hash ^ (hash >> 33);
}

}  // namespace

std::uint64_t UnitNames::Hash(std::string_view name) noexcept {
    // Eight bytes at a time: byte by byte (FNV-1a), the hash of a generated
    // file's names took 244 instructions a name, this one 102 (callgrind).
    std::uint64_t hash = name.size();
    std::size_t at = 0;
    for (; at + 8 <= name.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, name.data() + at, sizeof word);
        hash = (hash ^ LowerCaseEight(word)) * 0x9E3779B97F4A7C15u;
        hash ^= hash >> 29;
    }
    std::uint64_t last = 0;
    if (at < name.size()) std::memcpy(&last, name.data() + at, name.size() - at);
    return Mix(hash ^ LowerCaseEight(last));
}

void UnitNames::Prefetch(std::uint64_t hash) const noexcept {
#if defined(__GNUC__) || defined(__clang__)
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
#else
    static_cast<void>(hash);
#endif
}

std::optional<Finding::Unit> UnitNames::FirstOrAdd(std::string_view name, std::uint64_t hash,
                                                   std::uint64_t line) {
    // Slots count names in 32 bits: a file of more units (of at least 20
    // GiB of type lines) has its later names looked up, not kept.
    const bool full = kept_.size() >= std::numeric_limits<std::uint32_t>::max();
    if (!full && 4 * (kept_.size() + 1) > 3 * slots_.size()) Grow();
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.name == 0) {
            if (full) return std::nullopt;
            kept_.push_back(Keep(name, hash, line));
            slot = {tag, static_cast<std::uint32_t>(kept_.size())};
            return std::nullopt;
        }
        if (slot.tag != tag) continue;
        const Finding::Unit first = Kept(kept_[slot.name - 1]);
        if (EqualsIgnoringAsciiCase(first.name, name)) return first;
    }
}

const char* UnitNames::Keep(std::string_view name, std::uint64_t hash, std::uint64_t line) {
    const std::size_t size = kHeader + name.size();
    char* at = nullptr;
    if (size > kBlockSize / 4) {
        // A long name has a block of its own, placed before the last one so
        // that the last one's free bytes stay in use.
        at = blocks_.emplace_back(new char[size]).get();
        if (blocks_.size() > 1) std::swap(blocks_.back(), blocks_[blocks_.size() - 2]);
    } else {
        if (size > blockFree_) {
            blocks_.emplace_back(new char[kBlockSize]);
            blockFree_ = kBlockSize;
        }
        at = blocks_.back().get() + (kBlockSize - blockFree_);
        blockFree_ -= size;
    }
    const std::uint64_t header[3] = {hash, line, name.size()};
    std::memcpy(at, header, sizeof header);
    if (!name.empty()) std::memcpy(at + kHeader, name.data(), name.size());
    return at;
}

Finding::Unit UnitNames::Kept(const char* kept) noexcept {
    std::uint64_t header[3];
    std::memcpy(header, kept, sizeof header);
    return {std::string_view(kept + kHeader, header[2]), header[1]};
}

void UnitNames::Grow() {
    // Each name again, in the order kept: the table is written at random,
    // the names read in turn.
    slots_.assign(slots_.empty() ? kFirstSlots : 2 * slots_.size(), Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t n = 0; n < kept_.size(); ++n) {
        std::uint64_t hash;
        std::memcpy(&hash, kept_[n], sizeof hash);
        std::size_t i = hash & mask;
        while (slots_[i].name != 0) i = (i + 1) & mask;
        slots_[i] = {static_cast<std::uint32_t>(hash >> 32), static_cast<std::uint32_t>(n + 1)};
    }
}

}  // namespace unitbatch
