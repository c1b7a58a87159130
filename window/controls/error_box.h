#pragma once

#include <QString>
#include <string_view>

namespace unitbatch {

// The text of the box that reports a failed run: the message, with a period
// appended when its last byte has a code above that of the period (46).
QString ErrorBoxText(std::string_view message);

}  // namespace unitbatch
