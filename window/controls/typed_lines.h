#pragma once

#include <QString>
#include <string>
#include <vector>

namespace unitbatch {

// The lines of a multi-line edit's text as the user typed them, as UTF-8
// bytes: split at line breaks only, never at the places where the box wraps a
// long line on screen. An empty last line does not count, so a text ending in
// a line break has no extra empty line and an empty text has no lines.
std::vector<std::string> TypedLines(const QString& text);

// The text whose TypedLines are `lines`: joined by line breaks, with one more
// after an empty last line, which would otherwise not count.
QString LinesText(const std::vector<std::string>& lines);

}  // namespace unitbatch
