#include "units/line_edits.h"

namespace unitbatch {
namespace {
// A reused buffer larger than this is given back, so that one huge line does
// not stay allocated for the rest of the run.
constexpr std::size_t kKeptCapacity = 64 * 1024;

void GiveBackIfLarge(std::string& text) noexcept {
    if (text.capacity() > kKeptCapacity) std::string().swap(text);
}
}  // namespace

void LineEdits::Clear() noexcept {
    for (std::size_t i = 0; i < size_; ++i) GiveBackIfLarge(edits_[i].text);
    size_ = 0;
}

void LineEdits::ReleaseTypeLine() noexcept { held_.Clear(kKeptCapacity); }

}  // namespace unitbatch
