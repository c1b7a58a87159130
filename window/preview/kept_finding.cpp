/*
 * Keeps a finding beyond its report by copying its names, keyword, text and field into members.
 * View returns the stored finding with those parts pointing at the copies.
 */
#include "kept_finding.h"

namespace unitbatch {

KeptFinding::KeptFinding(const Finding& finding)
    : finding_(finding),
      unitName_(finding.unit.name),
      otherName_(finding.other.name),
      keyword_(finding.keyword),
      text_(finding.text) {
    if (finding.field != nullptr) field_ = *finding.field;
}

Finding KeptFinding::View() const {
    Finding view = finding_;
    view.unit.name = unitName_;
    view.other.name = otherName_;
    view.keyword = keyword_;
    view.text = text_;
    view.field = field_ ? &*field_ : nullptr;
    return view;
}

}  // namespace unitbatch
