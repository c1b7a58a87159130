#include "units/general_unit.h"

#include "units/line_fields.h"
#include "units/line_kinds.h"
#include "units/text_ops.h"

namespace unitbatch {

bool IsGeneralUnit(std::span<const std::string_view> block) {
    const LineKeyword attributes("attributes");
    for (const std::string_view line : block) {
        if (!attributes.Matches(line)) continue;
        const std::string_view data = LineData(line, attributes.keyword().size());
        for (std::int32_t f = 1; const auto entry = DataField(data, f); ++f) {
            if (EqualsIgnoringAsciiCase(TrimView(*entry), "general_unit")) return true;
        }
    }
    return false;
}

}  // namespace unitbatch
