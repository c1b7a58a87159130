#include "line_kinds.h"

#include "text_ops.h"

namespace unitbatch {

bool StartsWithKeyword(std::string_view line, std::string_view keyword) noexcept {
    if (line.size() < keyword.size()) return false;
    for (size_t i = 0; i < keyword.size(); ++i) {
        if (LowerAscii(line[i]) != keyword[i]) return false;
    }
    return true;
}

}  // namespace unitbatch
