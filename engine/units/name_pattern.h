#pragma once

#include <string_view>

namespace unitbatch {

// Whether `name` matches `pattern`: '*' stands for any run of bytes, '?' for
// one byte, and every other byte for itself, with letter case ignored (A..Z
// only).
bool MatchesNamePattern(std::string_view name, std::string_view pattern) noexcept;

}  // namespace unitbatch
