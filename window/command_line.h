#pragma once

#include <QString>

class QCommandLineParser;

namespace unitbatch {

// The window program's command line: `unitbatch [FILE]`, starting with FILE in
// the path field and its preview, and --help and --version, which print their
// text and end the program (on Windows, where a window program has no
// console, they show it in a message box).
void DescribeCommandLine(QCommandLineParser& parser);

// The FILE of a parsed command line; empty when none was given.
QString InputFileArgument(const QCommandLineParser& parser);

// Whether the arguments ask only for a text (help, version), which needs no
// window system.
bool AsksOnlyForText(int argc, const char* const* argv);

}  // namespace unitbatch
