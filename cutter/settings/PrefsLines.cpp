#include "cutter/settings/PrefsLines.h"

#include "platform/core/Strings.h"

namespace cutter {
namespace {

std::string oneLine(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

}  // namespace

PrefsLines PrefsLines::read(platform::TextInputStream& in) {
  PrefsLines lines;
  SplitSettings& settings = lines.settings;
  lines.line1 = in.ReadLine();
  lines.line2 = in.ReadLine();
  lines.line3 = in.ReadLine();
  lines.storedPath = in.ReadLine();
  settings.filePrefix = in.ReadLine();
  settings.folderName = in.ReadLine();
  settings.partLength = SplitSettings::validPartLength(platform::Val(in.ReadLine()));
  settings.fileNaming = SplitSettings::fileNamingOf(wholeNumber(in.ReadLine()));
  settings.folderChoice = SplitSettings::folderChoiceOf(wholeNumber(in.ReadLine()));
  // The date box knows 0 and 1; any other number ticks it, as the window shows it.
  settings.includeDate = wholeNumber(in.ReadLine()) != 0;
  settings.splitMode = SplitSettings::splitModeOf(wholeNumber(in.ReadLine()));
  settings.versionCheck = wholeNumber(in.ReadLine()) == 1;
  return lines;
}

std::string PrefsLines::text() const {
  std::string text;
  for (const std::string& line : {oneLine(line1), oneLine(line2), oneLine(line3),
                                  oneLine(storedPath), oneLine(settings.filePrefix),
                                  oneLine(settings.folderName), platform::Str(settings.partLength),
                                  platform::Str(static_cast<std::int32_t>(settings.fileNaming)),
                                  platform::Str(static_cast<std::int32_t>(settings.folderChoice)),
                                  std::string(settings.includeDate ? "1" : "0"),
                                  platform::Str(static_cast<std::int32_t>(settings.splitMode)),
                                  std::string(settings.versionCheck ? "1" : "0")}) {
    text += line;
    text += '\n';
  }
  return text;
}

std::int32_t PrefsLines::wholeNumber(std::string_view line) {
  return platform::ToInt32(platform::Val(line));
}

}  // namespace cutter
