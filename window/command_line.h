#pragma once

#include <QString>

class QCommandLineParser;

namespace unitbatch {

class TForm1;

// The window program's command line: `unitbatch [--recipe=RECIPE] [FILE]`,
// starting with FILE in the path field and its preview and the rules of the
// recipe file RECIPE on the page "Правила", and --help and --version, which
// print their text and end the program (on Windows, where a window program
// has no console, they show it in a message box).
void DescribeCommandLine(QCommandLineParser& parser);

// The FILE of a parsed command line; empty when none was given.
QString InputFileArgument(const QCommandLineParser& parser);
// The RECIPE of a parsed command line; empty when none was given.
QString RecipeArgument(const QCommandLineParser& parser);

// Starts `form` as the parsed command line asks: the recipe's rules, when one
// is given (one that cannot be used shows its message in an error box), and
// FILE in the path field.
void ApplyCommandLine(const QCommandLineParser& parser, TForm1& form);

// Whether the arguments ask only for a text (help, version), which needs no
// window system.
bool AsksOnlyForText(int argc, const char* const* argv);

}  // namespace unitbatch
