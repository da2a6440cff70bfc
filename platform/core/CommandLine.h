#pragma once

#include "platform/core/Application.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// What a program takes on its command line besides the toolkit's own options.
struct CommandLineSyntax {
  std::string executable;             // as typed: "quillmark-audio"
  std::string summary;                // one line saying what the program does
  std::vector<std::string> flags;     // options without a value: "--hidden"
  std::vector<std::string> flagHelp;  // one line each, in the order of `flags`
  bool takesFile = false;             // FILE and --open FILE
};

// What the command line asked for. File names are kept as the bytes they came
// as: on Linux a name need not be UTF-8.
struct CommandLine {
  std::vector<std::string> files;  // absolute paths, in the order given
  std::vector<std::string> flags;  // the syntax's flags that were given
  std::string error;               // what was not understood; empty when all was

  bool has(const std::string& flag) const;
};

// The text that --help or --version (before any "--") asks for, to print on
// standard output before the toolkit starts: neither needs a display or shows
// a window. nullopt when neither was given.
std::optional<std::string> helpOrVersionText(int argc, char** argv, const CommandLineSyntax& syntax,
                                             const VersionInfo& version);

// Prints the text of helpOrVersionText on standard output; true when there was
// one, and the program then ends with status 0.
bool printHelpOrVersion(int argc, char** argv, const CommandLineSyntax& syntax,
                        const VersionInfo& version);

// The status a program ends with when its command line was not understood.
inline constexpr int kCommandLineErrorStatus = 2;

// Prints the line's error and where to find help on standard error; true when
// there was one, and the program then ends with kCommandLineErrorStatus.
bool reportCommandLineError(const CommandLine& line, const CommandLineSyntax& syntax);

// Reads the arguments after the program's name. Run it once the application
// object exists: the toolkit has then taken its own options (-platform, ...)
// out of argv. A relative file name is made absolute against the working
// folder; everything after "--" is a file name.
CommandLine parseCommandLine(int argc, char** argv, const CommandLineSyntax& syntax);

}  // namespace platform
