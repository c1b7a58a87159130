#include "unit_file_generator.h"

#include <fstream>
#include <limits>
#include <stdexcept>

namespace unitbatch::testing {
namespace {

const char* const kCategories[] = {"infantry", "cavalry", "siege", "handler"};
const char* const kOwners[] = {"egypt, slave", "gauls, britons, germans", "carthage",
                               "romans_julii, romans_brutii, romans_scipii", "scythia"};

std::string Unit(std::size_t i, UnitFileStyle style) {
    const bool remastered = style == UnitFileStyle::Remastered;
    const std::string n = std::to_string(i);
    std::string u;
    u += "type             generated unit " + n + "\r\n";
    u += "dictionary       generated_unit_" + n + "      ; Generated Unit " + n + "\r\n";
    u += std::string("category         ") + kCategories[i % 4] + "\r\n";
    u += "class            light\r\n";
    u += "voice_type       Light\r\n";
    u += "soldier          generated_soldier, 40, 0, 1\r\n";
    u += "officer          generated_officer\r\n";
    u += "attributes       sea_faring, hide_forest, can_sap\r\n";
    u += "formation        1.2, 1.2, 2.4, 2.4, 4, square\r\n";
    u += "stat_health      1, 0\r\n";
    u += "stat_pri         5, 2, no, 0, 0, melee, simple, piercing, spear, 25 ,1\r\n";
    u += "stat_pri_attr    spear, light_spear\r\n";
    u += "stat_sec         0, 0, no, 0, 0, no, no, no, none, 25 ,1\r\n";
    u += "stat_sec_attr    no\r\n";
    u += "stat_pri_armour  2, 3, 0, flesh\r\n";
    u += "stat_sec_armour  0, 1, flesh\r\n";
    u += "stat_heat        0\r\n";
    u += "stat_ground      0, 0, 0, 0\r\n";
    u += "stat_mental      " + std::to_string(3 + i % 14) + ", normal, trained\r\n";
    u += "stat_charge_dist 30\r\n";
    u += "stat_fire_delay  0\r\n";
    u += "stat_food        60, 300\r\n";
    if (!remastered) {
        u += "stat_cost        " + std::to_string(1 + i % 3) + ", " +
             std::to_string(100 + i % 900) + ", 90, 60, 320\r\n";
    } else if (i % 7 != 3) {
        u += "stat_cost        " + std::to_string(1 + i % 3) + ", " +
             std::to_string(100 + i % 900) + ", 90, 60, 320, " + std::to_string(150 + i % 700) +
             ", 4, 110\r\n";
    }
    u += std::string("ownership        ") + kOwners[i % 5] + "\r\n";
    if (remastered) {
        u += "ethnicity        " + std::string(i % 2 ? "greek" : "roman") + ", 1\r\n";
        if (i % 3 == 0) {
            u += "rebalance_statblock\r\n";
            u += "stat_mental      " + std::to_string(4 + i % 11) + ", normal, trained\r\n";
            u += "stat_cost        " + std::to_string(1 + i % 4) + ", " +
                 std::to_string(120 + i % 800) + ", 90, 60, 320, " + std::to_string(170 + i % 600) +
                 ", 4, 110\r\n";
        }
    }
    u += "\r\n";
    return u;
}

std::size_t Write(const std::string& path, std::size_t minBytes, std::size_t maxUnits,
                  UnitFileStyle style) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string header = ";\r\n; generated unit list\r\n;\r\n\r\n";
    out << header;
    std::size_t bytes = header.size();
    std::size_t units = 0;
    while (out && (bytes < minBytes || minBytes == 0) && units < maxUnits) {
        const std::string u = Unit(units++, style);
        out << u;
        bytes += u.size();
    }
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
    return units;
}

}  // namespace

std::size_t WriteUnitFile(const std::string& path, std::size_t minBytes, UnitFileStyle style) {
    return Write(path, minBytes, std::numeric_limits<std::size_t>::max(), style);
}

void WriteUnitFileWithUnits(const std::string& path, std::size_t units, UnitFileStyle style) {
    Write(path, 0, units, style);
}

}  // namespace unitbatch::testing
