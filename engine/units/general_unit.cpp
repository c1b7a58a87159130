#include "units/general_unit.h"

#include "units/line_fields.h"
#include "units/line_kinds.h"
#include "units/text_ops.h"

namespace unitbatch {
namespace {

constexpr std::string_view kAttributesKeyword = "attributes";

}  // namespace

bool IsGeneralUnit(std::span<const std::string_view> block) {
    const LineKeyword attributes{std::string(kAttributesKeyword)};
    for (const std::string_view line : block) {
        if (attributes.Matches(line) && NamesGeneralUnit(line)) return true;
    }
    return false;
}

bool NamesGeneralUnit(std::string_view attributesLine) noexcept {
    // The data's entries in one pass (DataField finds each from the start).
    std::string_view data = LineData(attributesLine, kAttributesKeyword.size());
    for (;;) {
        const std::size_t comma = data.find(',');
        if (EqualsIgnoringAsciiCase(TrimView(data.substr(0, comma)), "general_unit")) return true;
        if (comma == std::string_view::npos) return false;
        data.remove_prefix(comma + 1);
    }
}

}  // namespace unitbatch
