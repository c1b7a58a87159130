#pragma once

#include <QStringView>
#include <vector>

namespace unitbatch {

// A stretch of a text: where it begins and how long it is.
struct TextSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const TextSpan&) const = default;
};

// Where a rewritten line's numbers changed, in the line as read and as
// written. When the two differ in their numbers alone (the rest between the
// numbers the same), each number that differs; otherwise the stretch from the
// first difference to the last, widened to whole numbers.
struct ChangedNumbers {
    std::vector<TextSpan> before;
    std::vector<TextSpan> after;
};
ChangedNumbers FindChangedNumbers(QStringView before, QStringView after);

}  // namespace unitbatch
