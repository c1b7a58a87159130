#include "input_path.h"

#include <QFileInfo>

#include "platform/output_path.h"

namespace unitbatch {

QString InputPath(const QString& typed) {
    const QChar quote(QLatin1Char('"'));
    if (typed.size() >= 2 && typed.front() == quote && typed.back() == quote) {
        return typed.mid(1, typed.size() - 2);
    }
    return typed;
}

QString OutputPathOf(const QString& inputPath) {
    // The engine's own rule, on the path as it takes it: UTF-8.
    const std::string output = OutputPathFor(inputPath.toUtf8().toStdString());
    return QFileInfo(QString::fromUtf8(output)).absoluteFilePath();
}

}  // namespace unitbatch
