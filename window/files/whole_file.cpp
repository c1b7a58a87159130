/*
 * QSaveFile writes to a temporary file and replaces the target only on commit, so a failure at any
 * step leaves an earlier file untouched.
 */
#include "whole_file.h"

#include <QSaveFile>

namespace unitbatch {

QString WriteWholeFile(const QString& path, std::string_view bytes) {
    QSaveFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), size) != size ||
        !file.commit()) {
        return file.errorString();
    }
    return {};
}

}  // namespace unitbatch
