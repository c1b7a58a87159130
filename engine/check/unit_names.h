#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "check/finding.h"

namespace unitbatch {

// The names of the units a check has seen, letter case ignored (A..Z as
// a..z), each with its first unit's type line: the one thing a check keeps
// from unit to unit. Each name is kept once, with its line, in blocks that
// never move, and found through an open table of 8 bytes a slot, at most
// three quarters full. For a generated file of 155 000 units, a map of
// strings peaked at 18.8 MB (/usr/bin/time), this at 13.1 MB (a dry run:
// 3.8 MB); the names in a vector that moved as it grew cost 4 800 page
// faults, in blocks 3 400 (perf stat; a dry run: 400).
class UnitNames {
  public:
    // The hash of a name, letter case ignored.
    static std::uint64_t Hash(std::string_view name) noexcept;

    // Asks the processor to fetch the table's slot of the name of `hash`
    // ahead of FirstOrAdd, while the unit is being checked: in a large file
    // the slot is seldom in a cache.
    void Prefetch(std::uint64_t hash) const noexcept;

    // The first unit of `name` (of hash `hash`) when an earlier one had it;
    // none when `name` is new, and then it is kept as at `line`. The name
    // returned stays valid as long as this object.
    std::optional<Finding::Unit> FirstOrAdd(std::string_view name, std::uint64_t hash,
                                            std::uint64_t line);

  private:
    // A slot: the top half of a name's hash, and its entry in kept_ plus 1
    // (0: the slot is free).
    struct Slot {
        std::uint32_t tag = 0;
        std::uint32_t name = 0;
    };
    // A name as kept: its hash, its line, its size, its bytes.
    static constexpr std::size_t kHeader = 3 * sizeof(std::uint64_t);

    const char* Keep(std::string_view name, std::uint64_t hash, std::uint64_t line);
    static Finding::Unit Kept(const char* kept) noexcept;
    void Grow();

    std::vector<Slot> slots_;  // a power of two of them
    std::vector<const char*> kept_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockFree_ = 0;  // bytes free at the end of the last block
};

}  // namespace unitbatch
