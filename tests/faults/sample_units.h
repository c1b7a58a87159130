#pragma once

#include <string>

namespace unitbatch::faults {

// A unit file of `units` units with CR LF line ends, large enough at a few
// thousand units that the output is written out in several pieces.
inline std::string SampleUnitFile(int units) {
    std::string file = ";\r\n; units for fault tests\r\n;\r\n\r\n";
    for (int i = 0; i < units; ++i) {
        const std::string n = std::to_string(i);
        file += "type             sample unit " + n + "\r\n";
        file += "dictionary       sample_unit_" + n + "\r\n";
        file += "category         infantry\r\n";
        file += "class            light\r\n";
        file += "stat_mental      " + std::to_string(3 + i % 9) + ", normal, trained\r\n";
        file += "stat_cost        1, 460, 160, 80, 500, 460, 4, 110\r\n";
        file += "ownership        egypt, slave\r\n\r\n";
    }
    return file;
}

}  // namespace unitbatch::faults
