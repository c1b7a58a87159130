#pragma once

#include <QFont>

namespace unitbatch {

// The window's font: "MS Sans Serif", 11 pixels, where the system has it,
// otherwise a sans-serif font that has Cyrillic letters.
QFont WindowFont();

// The font of the "<=" labels: Tahoma, 16 pixels, bold, with the same kind of
// fallback.
QFont RangeLabelFont();

}  // namespace unitbatch
