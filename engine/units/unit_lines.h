#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "conversion_error.h"

namespace unitbatch {

// One unit as the analysis reads it. `lines` are its block, type line first
// and ownership line (trimmed) last, followed by its tail: the lines after the
// ownership line up to the next type line, when the run takes them (rebalanced
// stats); otherwise the tail is empty. Lines of kinds the analysis does not
// read may be left out. `numbers`, when not empty, holds the input line number
// (counted from 1) of each line, so that an error a line causes can say where.
struct UnitLines {
    std::span<const std::string_view> lines;
    std::size_t tailFrom = 0;  // where the tail begins; lines.size() without one
    std::span<const std::uint64_t> numbers;

    explicit UnitLines(std::span<const std::string_view> all) noexcept
        : lines(all), tailFrom(all.size()) {}
    UnitLines(std::span<const std::string_view> all, std::size_t tail,
              std::span<const std::uint64_t> lineNumbers) noexcept
        : lines(all), tailFrom(tail), numbers(lineNumbers) {}

    std::span<const std::string_view> Block() const noexcept { return lines.first(tailFrom); }
};

// Does `work` for line `i` of the unit; a conversion error it raises names
// that line (when the unit knows its line numbers).
template <class Work>
decltype(auto) AtLine(const UnitLines& unit, std::size_t i, Work&& work) {
    try {
        return work();
    } catch (ConversionError& error) {
        if (i < unit.numbers.size() && !error.line()) {
            error.SetLine(unit.numbers[i], std::string(unit.lines[i]));
        }
        throw;
    }
}

}  // namespace unitbatch
