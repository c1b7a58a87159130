#include "table_file.h"

#include <QSaveFile>
#include <string>

#include "lines/byte_stream.h"
#include "run/csv_report.h"

namespace unitbatch {
namespace {

// Keeps what is written, for one write of the whole table.
class StringSink : public ByteSink {
  public:
    explicit StringSink(std::string& text) : text_(text) {}
    void Write(const char* data, std::size_t size) override { text_.append(data, size); }
    void Sync() override {}
    void Close() override {}
    void Abort() noexcept override {}

  private:
    std::string& text_;
};

}  // namespace

QString SaveUnitTable(const QString& path, const std::vector<UnitRecord>& units, char separator) {
    std::string text;
    {
        StringSink sink(text);
        CsvReport table(sink, separator);
        for (const UnitRecord& unit : units) table.AddUnit(unit);
        table.Flush();
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        return file.errorString();
    }
    return {};
}

}  // namespace unitbatch
