#pragma once

#include <QString>
#include <string_view>

namespace unitbatch {

// Writes `bytes` to `path` complete or not at all: an earlier file of that
// name stays as it was when writing fails. Returns the error's text, empty on
// success.
QString WriteWholeFile(const QString& path, std::string_view bytes);

}  // namespace unitbatch
