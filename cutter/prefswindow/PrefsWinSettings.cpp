// Moving the settings between the preferences file, App and the window.
#include "cutter/app/App.h"
#include "cutter/app/OpenMainWin.h"
#include "cutter/prefswindow/PrefsWin.h"

namespace cutter {

void PrefsWin::GetSetting() {
  App& app = App::instance();
  // Without a readable file the settings stay as they are, and the controls
  // show them: they are what the program works with.
  PrefsFile& file = app.prefsFile();
  if (file.exists()) {
    platform::FolderItem(file.path()).SetVisible(!app.edition.hidePrefsFileOnLoad);
    if (const std::optional<SplitSettings> stored = file.read()) app.settings().set(*stored);
  }
  const SplitSettings& settings = app.settings().value();
  // The boxes below write the settings as they change: take what they show first.
  const bool includeDate = settings.includeDate;
  const bool versionCheck = settings.versionCheck;

  switch (settings.fileNaming) {
    case FileNaming::CustomPrefix:
      RadioButton2->SetValue(true);
      PrefixField->SetText(QString::fromStdString(settings.filePrefix));
      break;
    case FileNaming::NumbersOnly:
      RadioButton3->SetValue(true);
      break;
    case FileNaming::SourceName:
      RadioButton1->SetValue(true);
      break;
  }

  // The folder name is read before a button's rule can change the settings.
  const QString folderName = QString::fromStdString(settings.folderName);
  switch (settings.folderChoice) {
    case FolderChoice::CustomName:
      CustomFolderField->SetVisible(true);
      CustomFolderField->SetText(folderName);
      RadioButton5->SetValue(true);
      Datebox->SetVisible(true);
      break;
    case FolderChoice::Selected:
      // The path goes in first, so that selecting the button asks for no folder.
      SelectFolderField->SetText(folderName);
      Datebox->SetVisible(false);
      CustomFolderField->SetVisible(false);
      RadioButton6->SetValue(true);
      break;
    case FolderChoice::BesideSource:
      RadioButton4->SetValue(true);
      CustomFolderField->SetVisible(false);
      Datebox->SetVisible(true);
      break;
  }

  setBox(*Datebox, includeDate, &PrefsWin::Datebox_Action);

  if (settings.splitMode == SplitMode::ByTime) {
    RadioButton7->SetValue(true);
    UnitMenu->SetVisible(true);
    LengthField->SetVisible(true);
  } else {
    RadioButton8->SetValue(true);
    UnitMenu->SetVisible(false);
    LengthField->SetVisible(false);
  }

  setBox(*CheckBox1, versionCheck, &PrefsWin::CheckBox1_Action);
  PBOK->SetEnabled(false);
}

void PrefsWin::Applied() {
  App& app = App::instance();
  // The date box and the version box wrote the settings the moment they changed.
  SplitSettings chosen = app.settings().value();
  chosen.fileNaming = SplitSettings::fileNamingOf(FileMode);
  chosen.folderChoice = SplitSettings::folderChoiceOf(FolderMode);
  chosen.partLength = TimeUnit;
  chosen.splitMode = SplitSettings::splitModeOf(Splitmode);
  chosen.filePrefix = chosen.fileNaming == FileNaming::SourceName ? std::string() : FilePrefix;
  switch (chosen.folderChoice) {
    case FolderChoice::BesideSource:
      chosen.folderName.clear();
      break;
    case FolderChoice::CustomName:
      chosen.folderName = FolderPath;
      break;
    case FolderChoice::Selected:
      chosen.folderName = SelectFolderField->Text().toStdString();
      break;
  }
  app.settings().set(chosen);
  DoSetting();
}

void PrefsWin::DoSetting() {
  // The main window follows the settings' change signal.
  if (App::instance().saveSettings()) Close();
}

}  // namespace cutter
