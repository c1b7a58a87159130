/*
 * Reads every line of a file into a vector, one entry per line, with a 64 KiB line reader; the
 * source is closed once the end is reached.
 */
#include "faction_lines_file.h"

#include "lines/line_reader.h"
#include "platform/file_system.h"

namespace unitbatch::cli {

std::vector<std::string> ReadFactionLines(const std::string& path) {
    auto source = DefaultFileSystem()->OpenInput(path);
    LineReader reader(*source, 64 * 1024);
    std::vector<std::string> lines;
    while (!reader.AtEnd()) {
        // The new entry is added first, then filled in place by ReadLine.
        reader.ReadLine(lines.emplace_back());
    }
    source->Close();
    return lines;
}

}  // namespace unitbatch::cli
