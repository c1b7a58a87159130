/*
 * Maps each kind of unit value to the test for the lines that hold it, the text its number is read
 * from, and the way a new number is written. The seed's own kinds go to fixed line-kind tests and
 * field readers. A Field spec keeps its StatField and a LineKeyword built from its keyword, and
 * finds its text by the keyword's length and the field index. Read and Rewrite both work on the
 * text NumberText gives.
 */
#include "units/value_spec.h"

#include "units/field_readers.h"
#include "units/field_rewriters.h"
#include "units/line_fields.h"
#include "units/text_ops.h"

namespace unitbatch {

ValueSpec::ValueSpec(ValueKind kind) : kind_(kind) {}

// Only this constructor sets keyword_, which field() and keyword() test to tell a Field spec
// apart.
ValueSpec::ValueSpec(const StatField& field)
    : kind_(ValueKind::Field), field_(field), keyword_(std::in_place, field.keyword) {}

bool ValueSpec::Holds(std::string_view line) const noexcept {
    switch (kind_) {
        case ValueKind::Morale:
            return IsMoraleLine(line);
        case ValueKind::RecruitmentTurns:
        case ValueKind::Cost:
            return IsCostLine(line);
        case ValueKind::CustomBattleCost:
            // Turns and cost are on every cost line, but the custom battle cost only on those cost
            // lines that have it.
            return IsCostLine(line) && HasCustomBattleCost(line);
        case ValueKind::Field:
            // A field's line must both match the keyword and have a field at that index.
            return keyword_->Matches(line) &&
                   LineField(line, field_.keyword.size(), field_.field).has_value();
    }
    return false;
}

std::optional<std::string_view> ValueSpec::Find(std::string_view line) const noexcept {
    if (kind_ == ValueKind::Field) {
        if (!keyword_->Matches(line)) return std::nullopt;
        const auto text = LineField(line, field_.keyword.size(), field_.field);
        if (!text) return std::nullopt;
        // The field's text is returned trimmed.
        return TrimView(*text);
    }
    if (!Holds(line)) return std::nullopt;
    return NumberText(line);
}

std::string_view ValueSpec::NumberText(std::string_view line) const noexcept {
    switch (kind_) {
        case ValueKind::Morale:
            return MoraleText(line);
        case ValueKind::RecruitmentTurns:
            return RecruitmentTurnsText(line);
        case ValueKind::Cost:
            return CostText(line);
        case ValueKind::CustomBattleCost:
            return CustomBattleCostText(line);
        case ValueKind::Field:
            return FieldText(line, field_.keyword.size(), field_.field);
    }
    return {};
}

std::int32_t ValueSpec::Read(std::string_view line) const { return ReadField(NumberText(line)); }

void ValueSpec::Rewrite(std::string& line, std::string_view value, bool keepLayout) const {
    // Only a morale line is rebuilt in its normal form. Every other kind, and a morale line with
    // keepLayout, has just its number text replaced.
    if (kind_ == ValueKind::Morale && !keepLayout) {
        RewriteMoraleLine(line, value);
    } else {
        ReplaceNumberText(line, NumberText(line), value);
    }
}

}  // namespace unitbatch
