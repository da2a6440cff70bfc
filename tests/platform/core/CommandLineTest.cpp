#include "platform/core/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace platform::test {
namespace {

const VersionInfo kVersion{"QuillmarkAudio", 1, 2, 3, 0};

CommandLineSyntax cutterSyntax() {
  CommandLineSyntax syntax;
  syntax.executable = "quillmark-audio";
  syntax.summary = "Cuts audio files.";
  syntax.takesFile = true;
  return syntax;
}

CommandLineSyntax lockerSyntax() {
  CommandLineSyntax syntax;
  syntax.executable = "vorsel";
  syntax.summary = "Locks applications.";
  syntax.flags = {"--hidden"};
  syntax.flagHelp = {"start with only the tray icon"};
  return syntax;
}

// argv as main() gets it, the program's name first.
struct Arguments {
  explicit Arguments(std::vector<std::string> given) : values(std::move(given)) {
    values.insert(values.begin(), "program");
    for (std::string& value : values) pointers.push_back(value.data());
    pointers.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(values.size()); }
  char** argv() { return pointers.data(); }
  std::vector<std::string> values;
  std::vector<char*> pointers;
};

CommandLine parse(std::vector<std::string> given, const CommandLineSyntax& syntax) {
  Arguments arguments(std::move(given));
  return parseCommandLine(arguments.argc(), arguments.argv(), syntax);
}

std::string inWorkingFolder(const std::string& name) {
  return (std::filesystem::current_path() / name).lexically_normal().string();
}

TEST(CommandLine, FilesComeAsGivenOrAfterOpenAndAreMadeAbsoluteByteForByte) {
  const std::string latin1 = "caf\xe9.wav";  // not UTF-8: names are bytes
  struct Case {
    std::vector<std::string> given;
    std::vector<std::string> files;
  } cases[] = {
      {{}, {}},
      {{"/srv/Lecture.aif"}, {"/srv/Lecture.aif"}},
      {{"--open", "/srv/Lecture.aif"}, {"/srv/Lecture.aif"}},
      {{latin1}, {inWorkingFolder(latin1)}},
      {{"--open", "takes/../" + latin1}, {inWorkingFolder(latin1)}},
      {{"a.wav", "--open", "b.wav"}, {inWorkingFolder("a.wav"), inWorkingFolder("b.wav")}},
      {{"--", "--help"}, {inWorkingFolder("--help")}},
      {{"-"}, {inWorkingFolder("-")}},
  };
  for (const Case& c : cases) {
    const CommandLine line = parse(c.given, cutterSyntax());
    EXPECT_EQ(line.error, "") << ::testing::PrintToString(c.given);
    EXPECT_EQ(line.files, c.files) << ::testing::PrintToString(c.given);
  }
}

TEST(CommandLine, WhatTheProgramDoesNotTakeIsAnErrorNamingIt) {
  struct Case {
    std::vector<std::string> given;
    CommandLineSyntax syntax;
    std::string error;
  } cases[] = {
      {{"--bogus"}, cutterSyntax(), "unknown option '--bogus'"},
      {{"--open"}, cutterSyntax(), "--open needs a file name"},
      {{""}, cutterSyntax(), "an empty file name"},
      {{"--hidden"}, cutterSyntax(), "unknown option '--hidden'"},
      {{"Lecture.aif"}, lockerSyntax(), "unexpected argument 'Lecture.aif'"},
      {{"--open", "x"}, lockerSyntax(), "unknown option '--open'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parse(c.given, c.syntax).error, c.error) << ::testing::PrintToString(c.given);
}

TEST(CommandLine, FlagsAreFoundWhereverTheyStand) {
  const CommandLine line = parse({"--hidden"}, lockerSyntax());
  EXPECT_TRUE(line.has("--hidden"));
  EXPECT_FALSE(parse({}, lockerSyntax()).has("--hidden"));
}

TEST(CommandLine, HelpAndVersionAnswerBeforeAnythingElse) {
  auto answer = [](std::vector<std::string> given, const CommandLineSyntax& syntax) {
    Arguments arguments(std::move(given));
    return helpOrVersionText(arguments.argc(), arguments.argv(), syntax, kVersion);
  };
  EXPECT_EQ(answer({"--version"}, cutterSyntax()), "QuillmarkAudio 1.2.3\n");
  EXPECT_EQ(answer({"Lecture.aif", "--bogus", "--version"}, cutterSyntax()),
            "QuillmarkAudio 1.2.3\n");

  const std::optional<std::string> help = answer({"-h"}, lockerSyntax());
  ASSERT_TRUE(help.has_value());
  EXPECT_EQ(help->rfind("Usage: vorsel [OPTION]...\nLocks applications.\n", 0), 0u) << *help;
  EXPECT_NE(help->find("--hidden"), std::string::npos);
  EXPECT_NE(help->find("start with only the tray icon"), std::string::npos);
  EXPECT_NE(answer({"--help"}, cutterSyntax())->find("FILE, --open FILE"), std::string::npos);

  EXPECT_EQ(answer({}, cutterSyntax()), std::nullopt);
  EXPECT_EQ(answer({"--", "--help"}, cutterSyntax()), std::nullopt);  // a file of that name
}

}  // namespace
}  // namespace platform::test
