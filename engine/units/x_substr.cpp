#include "units/x_substr.h"

#include <cstring>

namespace unitbatch {

std::size_t xSubstr(std::string_view s, std::string_view sub, int n) noexcept {
    if (sub.empty() || s.size() < sub.size()) return 0;
    int count = 0;
    size_t last = 0;  // 1-based column of the last occurrence, 0 for none
    const size_t lastStart = s.size() - sub.size();
    size_t i = 0;
    while (i <= lastStart) {
        // Jump to the next place where the first byte matches.
        const void* hit = std::memchr(s.data() + i, sub[0], lastStart - i + 1);
        if (hit == nullptr) break;
        i = static_cast<size_t>(static_cast<const char*>(hit) - s.data());
        if (s.compare(i, sub.size(), sub) == 0) {
            ++count;
            last = i + 1;
            if (count == n) return last;
        }
        ++i;
    }
    return last;
}

}  // namespace unitbatch
