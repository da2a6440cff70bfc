// Moving the settings between the preferences file, the settings held and the window.
#include "cutter/prefswindow/PrefsWin.h"
#include "cutter/windowbase/ProgramState.h"

namespace cutter {

void PrefsWin::showStoredSettings() {
  ProgramState& app = ProgramState::current();
  // Without a readable file the settings stay as they are, and the controls
  // show them: they are what the program works with.
  PrefsFile& file = app.prefsFile();
  if (file.exists()) {
    platform::FolderItem(file.path()).SetVisible(!app.edition().hidePrefsFileOnLoad);
    if (const std::optional<SplitSettings> stored = file.read()) app.settings().set(*stored);
  }
  const SplitSettings& settings = app.settings().value();
  // The boxes below write the settings as they change: take what they show first.
  const bool includeDate = settings.includeDate;
  const bool versionCheck = settings.versionCheck;

  switch (settings.fileNaming) {
    case FileNaming::CustomPrefix:
      CustomPrefixButton->SetValue(true);
      PrefixField->SetText(QString::fromStdString(settings.filePrefix));
      break;
    case FileNaming::NumbersOnly:
      NoPrefixButton->SetValue(true);
      break;
    case FileNaming::SourceName:
      PrefixFromSourceButton->SetValue(true);
      break;
  }

  // The folder name is read before a button's rule can change the settings.
  const QString folderName = QString::fromStdString(settings.folderName);
  switch (settings.folderChoice) {
    case FolderChoice::CustomName:
      CustomFolderField->SetVisible(true);
      CustomFolderField->SetText(folderName);
      CustomFolderButton->SetValue(true);
      IncludeDateBox->SetVisible(true);
      break;
    case FolderChoice::Selected:
      // The path goes in first, so that selecting the button asks for no folder.
      SelectFolderField->SetText(folderName);
      IncludeDateBox->SetVisible(false);
      CustomFolderField->SetVisible(false);
      SelectFolderButton->SetValue(true);
      break;
    case FolderChoice::BesideSource:
      FolderFromSourceButton->SetValue(true);
      CustomFolderField->SetVisible(false);
      IncludeDateBox->SetVisible(true);
      break;
  }

  setBox(*IncludeDateBox, includeDate, &PrefsWin::IncludeDateBox_Action);

  if (settings.splitMode == SplitMode::ByTime) {
    TimeSplitButton->SetValue(true);
    PartLengthMenu->SetVisible(true);
    LengthField->SetVisible(true);
  } else {
    MarkerSplitButton->SetValue(true);
    PartLengthMenu->SetVisible(false);
    LengthField->SetVisible(false);
  }

  setBox(*VersionCheckBox, versionCheck, &PrefsWin::VersionCheckBox_Action);
  PBApply->SetEnabled(false);
}

void PrefsWin::applyChoices() {
  ProgramState& app = ProgramState::current();
  // The date box and the version box wrote the settings the moment they changed.
  SplitSettings chosen = app.settings().value();
  chosen.fileNaming = SplitSettings::fileNamingOf(pendingFileMode);
  chosen.folderChoice = SplitSettings::folderChoiceOf(pendingFolderMode);
  chosen.partLength = pendingPartLength;
  chosen.splitMode = SplitSettings::splitModeOf(pendingSplitMode);
  chosen.filePrefix = chosen.fileNaming == FileNaming::SourceName ? std::string() : pendingPrefix;
  switch (chosen.folderChoice) {
    case FolderChoice::BesideSource:
      chosen.folderName.clear();
      break;
    case FolderChoice::CustomName:
      chosen.folderName = pendingFolder;
      break;
    case FolderChoice::Selected:
      chosen.folderName = SelectFolderField->Text().toStdString();
      break;
  }
  app.settings().set(chosen);
  saveAndClose();
}

void PrefsWin::saveAndClose() {
  // The main window follows the settings' change signal.
  if (ProgramState::current().saveSettings()) Close();
}

}  // namespace cutter
