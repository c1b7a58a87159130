/*
 * Finds where a rewritten line's numbers changed, so they can be marked in both the old and the
 * new text. Numbers splits a line into runs of digits, each with a '-' in front when one directly
 * precedes it. When both lines have as many numbers and the same text between them, SameBetween
 * holds and each differing pair is reported. Otherwise the common prefix and suffix are trimmed,
 * and NumbersIn widens the rest to whole numbers, giving one span per side.
 */
#include "changed_numbers.h"

#include <algorithm>

namespace unitbatch {
namespace {

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The numbers of a text, a '-' before digits counted in.
std::vector<TextSpan> Numbers(QStringView text) {
    std::vector<TextSpan> numbers;
    for (qsizetype i = 0; i < text.size();) {
        // A '-' counts only when a digit follows: in "a-3-" the number is "-3" at 1, length 2, and
        // the last '-' is skipped; in "1-2" the numbers are "1" and "-2".
        const bool sign =
            text[i] == QLatin1Char('-') && i + 1 < text.size() && IsDigit(text[i + 1]);
        if (!sign && !IsDigit(text[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        if (sign) ++i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        numbers.push_back({start, i - start});
    }
    return numbers;
}

// Whether the texts between (and around) their numbers are the same.
bool SameBetween(QStringView before, const std::vector<TextSpan>& a, QStringView after,
                 const std::vector<TextSpan>& b) {
    if (a.size() != b.size()) return false;
    qsizetype fromA = 0;
    qsizetype fromB = 0;
    // Runs once more than there are numbers, so the text after the last number is compared too;
    // for "stat 5, 3" against "stat 10, 3" the gaps "stat ", ", " and "" all match.
    for (std::size_t i = 0; i <= a.size(); ++i) {
        const qsizetype toA = i < a.size() ? a[i].start : before.size();
        const qsizetype toB = i < b.size() ? b[i].start : after.size();
        if (before.mid(fromA, toA - fromA) != after.mid(fromB, toB - fromB)) return false;
        if (i < a.size()) {
            fromA = a[i].start + a[i].length;
            fromB = b[i].start + b[i].length;
        }
    }
    return true;
}

// [from, to) widened to the whole numbers it cuts into, then narrowed to the
// numbers it holds, when it holds any.
TextSpan NumbersIn(const std::vector<TextSpan>& numbers, qsizetype from, qsizetype to) {
    for (const TextSpan& number : numbers) {
        const qsizetype end = number.start + number.length;
        // Numbers at [4, 6) and [9, 11) with from 5 and to 10: the ends grow to 4 and 11, and both
        // numbers fit inside, giving {4, 7}.
        if (number.start < from && from < end) from = number.start;
        if (number.start < to && to < end) to = end;
    }
    qsizetype first = to;
    qsizetype last = from;
    for (const TextSpan& number : numbers) {
        const qsizetype end = number.start + number.length;
        if (number.start >= from && end <= to) {
            first = std::min(first, number.start);
            last = std::max(last, end);
        }
    }
    if (first < last) return {first, last - first};
    return {from, to - from};
}

}  // namespace

ChangedNumbers FindChangedNumbers(QStringView before, QStringView after) {
    ChangedNumbers changed;
    if (before == after) return changed;
    const std::vector<TextSpan> a = Numbers(before);
    const std::vector<TextSpan> b = Numbers(after);
    if (SameBetween(before, a, after, b)) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (before.mid(a[i].start, a[i].length) == after.mid(b[i].start, b[i].length)) continue;
            changed.before.push_back(a[i]);
            changed.after.push_back(b[i]);
        }
        return changed;
    }
    qsizetype prefix = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
    qsizetype suffix = 0;
    // The bound keeps prefix and suffix from overlapping in the shorter line: "ab" against "abab"
    // gives prefix 2 and suffix 0, so before's range is empty and after's is [2, 4).
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    const TextSpan inBefore = NumbersIn(a, prefix, before.size() - suffix);
    const TextSpan inAfter = NumbersIn(b, prefix, after.size() - suffix);
    // An empty range, as on the side of a line where text was only added or only removed, gives no
    // span.
    if (inBefore.length > 0) changed.before.push_back(inBefore);
    if (inAfter.length > 0) changed.after.push_back(inAfter);
    return changed;
}

}  // namespace unitbatch
