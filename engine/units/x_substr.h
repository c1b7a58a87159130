#pragma once

#include <cstddef>
#include <string_view>

namespace unitbatch {

// Column (1-based) at which the n-th occurrence of `sub` in `s` begins.
// Occurrences may overlap. When there are fewer than n occurrences (or
// n <= 0) the column of the last occurrence is returned, 0 when there is
// none or `sub` is empty. The comparison is case-sensitive.
std::size_t xSubstr(std::string_view s, std::string_view sub, int n) noexcept;

}  // namespace unitbatch
