#pragma once

#include <QString>

namespace unitbatch {

// The input file's path as the path field holds it: as typed, not trimmed,
// but without the double quotes around a whole path that Windows Explorer's
// "Копировать как путь" adds. What a run converts and the preview shows.
QString InputPath(const QString& typed);

// The output a run of `inputPath` writes, "_new_" and the input's name beside
// it, as an absolute path.
QString OutputPathOf(const QString& inputPath);

}  // namespace unitbatch
