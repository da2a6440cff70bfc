#include "platform/core/CommandLine.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace platform {
namespace {

constexpr std::string_view kOpen = "--open";
constexpr std::string_view kEndOfOptions = "--";

std::string helpText(const CommandLineSyntax& syntax) {
  std::string text = "Usage: " + syntax.executable;
  if (!syntax.flags.empty()) text += " [OPTION]...";
  if (syntax.takesFile) text += " [FILE]";
  text += "\n" + syntax.summary + "\n\n";
  auto line = [&text](const std::string& option, const std::string& help) {
    text +=
        "  " + option + std::string(option.size() < 20 ? 20 - option.size() : 1, ' ') + help + "\n";
  };
  if (syntax.takesFile) line("FILE, --open FILE", "open FILE as the source");
  for (std::size_t i = 0; i < syntax.flags.size(); ++i)
    line(syntax.flags[i], i < syntax.flagHelp.size() ? syntax.flagHelp[i] : std::string());
  line("--help", "show this help and quit");
  line("--version", "show the version and quit");
  return text;
}

std::string absolute(const std::string& name) {
  // std::filesystem keeps a POSIX path's bytes as they are.
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(name, error);
  return error ? name : path.lexically_normal().string();
}

}  // namespace

bool CommandLine::has(const std::string& flag) const {
  return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

std::optional<std::string> helpOrVersionText(int argc, char** argv, const CommandLineSyntax& syntax,
                                             const VersionInfo& version) {
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    const std::string_view argument = argv[i];
    if (argument == kEndOfOptions) break;
    if (argument == "--help" || argument == "-h") return helpText(syntax);
    if (argument == "--version") {
      return version.shortVersion + " " + std::to_string(version.major) + "." +
             std::to_string(version.minor) + "." + std::to_string(version.bug) + "\n";
    }
  }
  return std::nullopt;
}

bool printHelpOrVersion(int argc, char** argv, const CommandLineSyntax& syntax,
                        const VersionInfo& version) {
  const std::optional<std::string> text = helpOrVersionText(argc, argv, syntax, version);
  if (text) std::fputs(text->c_str(), stdout);
  return text.has_value();
}

bool reportCommandLineError(const CommandLine& line, const CommandLineSyntax& syntax) {
  if (line.error.empty()) return false;
  std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", syntax.executable.c_str(), line.error.c_str(),
               syntax.executable.c_str());
  return true;
}

CommandLine parseCommandLine(int argc, char** argv, const CommandLineSyntax& syntax) {
  CommandLine line;
  auto addFile = [&](const std::string& name) {
    if (!syntax.takesFile)
      line.error = "unexpected argument '" + name + "'";
    else if (name.empty())
      line.error = "an empty file name";
    else
      line.files.push_back(absolute(name));
  };
  bool optionsEnded = false;
  for (int i = 1; i < argc && argv[i] != nullptr && line.error.empty(); ++i) {
    const std::string argument = argv[i];
    if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
      addFile(argument);
    } else if (argument == kEndOfOptions) {
      optionsEnded = true;
    } else if (syntax.takesFile && argument == kOpen) {
      if (i + 1 >= argc || argv[i + 1] == nullptr)
        line.error = "--open needs a file name";
      else
        addFile(argv[++i]);
    } else if (std::find(syntax.flags.begin(), syntax.flags.end(), argument) !=
               syntax.flags.end()) {
      if (!line.has(argument)) line.flags.push_back(argument);
    } else {
      line.error = "unknown option '" + argument + "'";
    }
  }
  return line;
}

}  // namespace platform
