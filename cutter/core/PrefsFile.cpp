#include "cutter/core/PrefsFile.h"

#include "cutter/core/App.h"
#include "platform/core/Strings.h"
#include "platform/ui/Dialogs.h"

#include <system_error>

namespace cutter {
namespace {

// A line break inside a value would shift every later line of the file.
std::string oneLine(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

}  // namespace

std::string PrefsFile::text(const App& app) {
  std::string lines;
  for (const std::string& line :
       {oneLine(app.PrefLine1), oneLine(app.PrefLine2), oneLine(app.PrefLine3),
        oneLine(app.prefpath), oneLine(app.PrefOutputFileName), oneLine(app.PrefOutputFolderName),
        platform::Str(app.PrefTimeUnit), platform::Str(app.PrefOutputFileMode),
        platform::Str(app.PrefOutputFolderMode), platform::Str(app.PrefDateMode),
        platform::Str(app.splitmode), std::string(app.upcheck ? "1" : "0")}) {
    lines += line;
    lines += '\n';
  }
  return lines;
}

void PrefsFile::load(const PrefsLines& lines, App& app) {
  app.PrefOutputFileName = lines.prefix;
  app.PrefOutputFolderName = lines.folderName;
  app.PrefTimeUnit = lines.partLength;
  app.PrefOutputFileMode = lines.fileMode;
  app.PrefOutputFolderMode = lines.folderMode;
  app.PrefDateMode = lines.dateMode;
  app.splitmode = lines.splitMode;
}

platform::WriteResult PrefsFile::write(App& app) {
  app.prefpath = app.prefsFilePath();
  return platform::writeFileAtomically(app.prefpath, text(app),
                                       platform::modeForReplacing(app.prefpath));
}

void PrefsFile::reportWriteFailure(const platform::WriteResult& result) {
  platform::MsgBox(
      QString::fromStdString("Quillmark could not save its settings (" + result.error +
                             "). It goes on with the current settings until it quits."));
}

void PrefsFile::reportReadFailure(const std::string& path, int errorCode) {
  platform::MsgBox(QString::fromStdString("Quillmark could not read its settings file " + path +
                                          " (" + std::generic_category().message(errorCode) +
                                          "). It starts with its default settings."));
}

}  // namespace cutter
