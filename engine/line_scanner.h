#pragma once

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace unitbatch {

// Finds the first line feed or carriage return in [from, end); `end` when
// there is none. One pass finds both, so that a line end and a carriage
// return anywhere in the line cost one search. Every x86-64 processor has
// SSE2; elsewhere the bytes are tested one by one.
inline const char* FindLineBreak(const char* from, const char* end) noexcept {
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    while (end - from >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i hits =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeed), _mm_cmpeq_epi8(bytes, carriageReturn));
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0) return from + __builtin_ctz(static_cast<unsigned>(mask));
        from += 16;
    }
#endif
    for (; from < end; ++from) {
        if (*from == '\n' || *from == '\r') return from;
    }
    return end;
}

}  // namespace unitbatch
