#include "units/unit_block.h"

#include <utility>

namespace unitbatch {
namespace {
// A reused line buffer larger than this is given back, so that one huge line
// does not stay allocated for the rest of the run.
constexpr std::size_t kKeptCapacity = 64 * 1024;
}  // namespace

UnitBlock::UnitBlock(std::initializer_list<std::string> lines) {
    for (const auto& line : lines) AppendLine(line);
}

void UnitBlock::Clear() noexcept {
    for (std::size_t i = 0; i < size_; ++i) {
        if (lines_[i].capacity() > kKeptCapacity) {
            std::string().swap(lines_[i]);
        }
    }
    size_ = 0;
}

void UnitBlock::AppendLine(std::string line) { AppendLine() = std::move(line); }

}  // namespace unitbatch
