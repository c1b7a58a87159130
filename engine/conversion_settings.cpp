#include "conversion_settings.h"

namespace unitbatch {

std::vector<std::string> DefaultFactionLines() {
    return {"romans_julii", "romans_brutii", "romans_scipii", "parthia", "egypt",
            "seleucid",     "carthage",      "gauls",         "germans", "britons",
            "greek_cities", "macedon",       "pontus",        "armenia", "dacia",
            "scythia",      "spain",         "thrace",        "numidia", "slave"};
}

}  // namespace unitbatch
