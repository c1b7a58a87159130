// Writes unit files for comparing builds of unitbatch-cli with each other:
// the same seed gives the same bytes on every platform. The files reach the
// paths of the whole run: morale values from small to the 32-bit extremes
// (odd ones, so that halves must be rounded), every category, owners inside
// and outside the default faction list, costs and turns for the ranges, and
// the irregular shapes of real files: LF and CR LF line ends, blanks around
// values, comment lines, morale lines repeated inside a block, and the lines
// that remastered files have after the ownership line (ethnicity, and
// rebalanced stats after a rebalance_statblock line).
//
// Usage: make_equivalence_inputs FOLDER
// writes FOLDER/varied.txt, FOLDER/large.txt and FOLDER/unreadable.txt.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

namespace {

const char* const kCategories[] = {"infantry", "cavalry",       "siege",     "handler",
                                   "ship",     "non_combatant", " Cavalry ", "INFANTRY"};
const char* const kOwners[] = {"romans_julii", "egypt",   "carthage",     "gauls", "slave",
                               "britons",      "parthia", "macedon",      "dacia", "numidia",
                               "aztecs",       "vikings", "greek_cities", "Spain", "seleucid"};

class UnitWriter {
  public:
    explicit UnitWriter(std::uint64_t seed) : random_(seed) {}

    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

    std::int64_t Morale() {
        switch (Below(10)) {
            case 0:
                return -Below(30);
            case 1: {
                const std::int64_t extremes[] = {2147483647,  -2147483647 - 1, 2147483646,
                                                 -2147483647, 1073741823,      715827882};
                return extremes[Below(6)];
            }
            case 2:
                return static_cast<std::int32_t>(random_());
            case 3:
                return Below(100000);
            default:
                return Below(40);
        }
    }

    std::string Line(const std::string& text) {
        // Mostly CR LF, some LF, as files edited by different tools have.
        return text + (Below(5) == 0 ? "\n" : "\r\n");
    }

    std::string Owners() {
        std::string owners = kOwners[Below(15)];
        for (int n = Below(4); n > 0; --n)
            owners += std::string(Below(2) ? ", " : ",") + kOwners[Below(15)];
        return owners;
    }

    std::string Unit(std::size_t index, bool unreadable) {
        const std::string n = std::to_string(index);
        std::string unit;
        unit += Line("type             generated unit " + n);
        unit += Line("dictionary       generated_unit_" + n);
        unit += Line(std::string("category         ") + kCategories[Below(8)]);
        unit += Line("class            light");
        std::string morale = std::to_string(Morale());
        if (unreadable) morale += "x";
        unit += Line("stat_mental      " + morale + ", normal, trained");
        if (Below(8) == 0)
            unit += Line("stat_mental  " + std::to_string(Morale()) + ",  disciplined");
        if (Below(10) != 0) {
            unit += Line("stat_cost        " + std::to_string(1 + Below(6)) + ", " +
                         std::to_string(50 + Below(5000)) + ", 90, 60, 320, 1, 2, 3");
        }
        unit += Line(std::string("ownership        ") + Owners() + (Below(3) == 0 ? "   " : ""));
        if (Below(3) == 0) {
            unit += Line(std::string("ethnicity        ") + kOwners[Below(15)] + ", greek");
            unit += Line(Below(2) ? "rebalance_statblock" : "REBALANCE_STATBLOCK");
            unit += Line("stat_mental      " + std::to_string(Morale()) + ", normal, trained");
            unit += Line("stat_cost        " + std::to_string(1 + Below(6)) + ", " +
                         std::to_string(50 + Below(5000)) + ", 90, 60, 320, " +
                         std::to_string(50 + Below(5000)));
        }
        if (Below(4) == 0) unit += Line(";");
        unit += Line("");
        return unit;
    }

    bool Write(const std::string& path, std::size_t units, std::size_t unreadableAt) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << Line(";") << Line("; generated unit list") << Line(";") << Line("");
        for (std::size_t i = 0; i < units; ++i) out << Unit(i, i == unreadableAt);
        return static_cast<bool>(out);
    }

  private:
    std::mt19937_64 random_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_equivalence_inputs FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    UnitWriter writer(20240613);
    const bool ok = writer.Write(folder + "/varied.txt", 2000, kNone) &&
                    writer.Write(folder + "/large.txt", 20000, kNone) &&
                    writer.Write(folder + "/unreadable.txt", 500, 377);
    if (!ok) std::cerr << "make_equivalence_inputs: cannot write into " << folder << '\n';
    return ok ? 0 : 1;
}
