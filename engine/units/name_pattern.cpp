#include "units/name_pattern.h"

#include "units/text_ops.h"

namespace unitbatch {

bool MatchesNamePattern(std::string_view name, std::string_view pattern) noexcept {
    // The usual greedy match with one step back: after a '*', a mismatch
    // lets that star take one more byte. Linear in practice, quadratic at
    // worst, never exponential.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starAt = std::string_view::npos;  // the last '*' seen in the pattern
    std::size_t starTook = 0;                     // where the name stood after it
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            starTook = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++starTook;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace unitbatch
