#pragma once

#include <QString>
#include <string_view>

namespace unitbatch {

// Shows bytes of a unit file (or of a message quoting them) as text: every
// well-formed UTF-8 sequence as its character, every other byte as the Latin-1
// character of the same code. The bytes themselves are never changed.
QString DecodeUnitText(std::string_view bytes);

// The same, appended to `text`.
void AppendUnitText(QString& text, std::string_view bytes);

}  // namespace unitbatch
