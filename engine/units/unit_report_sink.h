#pragma once

#include "units/unit_record.h"

namespace unitbatch {

// Receives the record of every unit block of a run, in file order, once the
// unit has been analysed and before it is written. A run given no sink reads
// no records.
class UnitReportSink {
  public:
    virtual ~UnitReportSink() = default;
    virtual void AddUnit(const UnitRecord& unit) = 0;
};

}  // namespace unitbatch
