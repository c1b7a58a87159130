#include "units/line_fields.h"

#include <algorithm>

#include "units/line_kinds.h"
#include "units/text_ops.h"

namespace unitbatch {

std::string_view LineData(std::string_view line, std::size_t keywordSize) noexcept {
    if (keywordSize >= line.size()) return {};
    const std::string_view data = line.substr(keywordSize);
    return data.substr(0, std::min(data.find(';'), data.size()));
}

std::optional<std::string_view> DataField(std::string_view data, std::int32_t field) noexcept {
    if (field < 1) return std::nullopt;
    std::size_t begin = 0;
    for (std::int32_t f = 1; f < field; ++f) {
        const std::size_t comma = data.find(',', begin);
        if (comma == std::string_view::npos) return std::nullopt;
        begin = comma + 1;
    }
    const std::size_t end = std::min(data.find(',', begin), data.size());
    return data.substr(begin, end - begin);
}

std::optional<std::string_view> LineField(std::string_view line, std::size_t keywordSize,
                                          std::int32_t field) noexcept {
    // The field's commas first, then a ';' before its end: a line without a
    // comment is scanned only up to the field.
    if (field < 1 || keywordSize > line.size()) return std::nullopt;
    std::size_t begin = keywordSize;
    for (std::int32_t f = 1; f < field; ++f) {
        const std::size_t comma = line.find(',', begin);
        if (comma == std::string_view::npos) return std::nullopt;
        begin = comma + 1;
    }
    std::size_t end = std::min(line.find(',', begin), line.size());
    const std::size_t semicolon = line.substr(0, end).find(';', keywordSize);
    if (semicolon != std::string_view::npos) {
        if (semicolon < begin) return std::nullopt;
        end = semicolon;
    }
    return line.substr(begin, end - begin);
}

std::string_view FieldText(std::string_view line, std::size_t keywordSize,
                           std::int32_t field) noexcept {
    const auto text = LineField(line, keywordSize, field);
    return text ? TrimView(*text) : std::string_view();
}

std::string_view UnitName(std::string_view typeLine) noexcept {
    return TrimView(LineData(typeLine, kTypeKeyword.size()));
}

}  // namespace unitbatch
