/*
 * Shapes text for message boxes: engine messages and window titles taken from the executable's
 * name.
 */
#include "error_box.h"

#include <string>

#include "unit_text.h"

namespace unitbatch {

QString ErrorBoxText(std::string_view message) {
    std::string text(message);
    // A last byte above '.' (a letter, a digit or any non-ASCII byte) gets a period; a final '.',
    // '!', ',' or blank does not.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return DecodeUnitText(text);
}

QString ApplicationTitle(const QString& executableFileName) {
    const qsizetype period = executableFileName.indexOf(QLatin1Char('.'));
    const QString name = period < 0 ? executableFileName : executableFileName.left(period);
    if (name.isEmpty()) return name;
    // The name is cut at its first period, so "UNITBATCH.EXE" gives "Unitbatch" and "my.tool.exe"
    // gives "My".
    return name.left(1) + name.mid(1).toLower();
}

}  // namespace unitbatch
