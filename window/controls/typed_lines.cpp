/*
 * Converts between an edit's text and its list of lines; LinesText undoes TypedLines, since
 * reading drops a trailing empty line and writing restores it.
 */
#include "typed_lines.h"

#include <QStringList>

namespace unitbatch {

std::vector<std::string> TypedLines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    std::vector<std::string> result;
    result.reserve(static_cast<size_t>(lines.size()));
    for (const QString& line : lines) result.push_back(line.toStdString());
    return result;
}

QString LinesText(const std::vector<std::string>& lines) {
    QStringList texts;
    for (const std::string& line : lines) texts.append(QString::fromStdString(line));
    QString text = texts.join(QLatin1Char('\n'));
    // For lines {"a", ""} the join gives "a\n", which would read back as {"a"}, so a second break
    // is appended.
    if (!lines.empty() && lines.back().empty()) text += QLatin1Char('\n');
    return text;
}

}  // namespace unitbatch
