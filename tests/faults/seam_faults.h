#pragma once

#include <cstddef>
#include <ostream>
#include <vector>

#include "faulty_file_system.h"

namespace unitbatch::faults {

// One fault made through the seam: where, with which system error code of the
// platform, and the message the user must see.
struct SeamFault {
    const char* name;
    FaultPoint point;
    int errorNumber;
    const char* message;
    std::size_t failAfterBytes = 0;
    // Only a failing folder sync comes after the rename: the complete new
    // output is then in place.
    bool newOutputInPlace = false;
};

// Test listings show the case's name rather than its bytes.
inline void PrintTo(const SeamFault& fault, std::ostream* out) { *out << fault.name; }

// The faults of every fault point, with the platform's codes (errno values on
// POSIX, GetLastError() codes on Windows).
const std::vector<SeamFault>& SeamFaults();

// The platform's code for a full disk.
int DiskFullCode();

}  // namespace unitbatch::faults
