// Moving the settings between the preferences file, App and the window.
#include "cutter/core/App.h"
#include "cutter/core/OpenMainWin.h"
#include "cutter/core/PrefsFile.h"
#include "cutter/core/PrefsWin.h"

namespace cutter {

void PrefsWin::GetSetting() {
  App& app = App::instance();
  // Without a readable file App keeps what it holds, and the controls show
  // that: it is what the program works with.
  int32_t versionCheck = app.upcheck ? 1 : 0;
  platform::FolderItem file(app.prefsFilePath());
  if (file.IsValid() && file.Exists()) {
    file.SetVisible(!app.edition.hidePrefsFileOnLoad);
    platform::TextInputStream in = file.OpenAsTextFile(PrefsLines::kMaxFileBytes);
    if (in) {
      const PrefsLines lines = PrefsLines::read(in);
      in.Close();
      PrefsFile::load(lines, app);
      versionCheck = lines.versionCheck ? 1 : 0;
    }
  }

  switch (app.PrefOutputFileMode) {
    case 2:
      RadioButton2->SetValue(true);
      PrefixField->SetText(QString::fromStdString(app.PrefOutputFileName));
      break;
    case 3:
      RadioButton3->SetValue(true);
      break;
    default:
      RadioButton1->SetValue(true);
      break;
  }

  switch (app.PrefOutputFolderMode) {
    case 2:
      CustomFolderField->SetVisible(true);
      CustomFolderField->SetText(QString::fromStdString(app.PrefOutputFolderName));
      RadioButton5->SetValue(true);
      Datebox->SetVisible(true);
      break;
    case 3:
      // The path goes in first, so that selecting the button asks for no folder.
      SelectFolderField->SetText(QString::fromStdString(app.PrefOutputFolderName));
      Datebox->SetVisible(false);
      CustomFolderField->SetVisible(false);
      RadioButton6->SetValue(true);
      break;
    default:
      RadioButton4->SetValue(true);
      CustomFolderField->SetVisible(false);
      Datebox->SetVisible(true);
      break;
  }

  setBox(*Datebox, app.PrefDateMode != 0, &PrefsWin::Datebox_Action);

  if (app.splitmode == 0) {
    RadioButton7->SetValue(true);
    UnitMenu->SetVisible(true);
    LengthField->SetVisible(true);
  } else {
    RadioButton8->SetValue(true);
    UnitMenu->SetVisible(false);
    LengthField->SetVisible(false);
  }

  setBox(*CheckBox1, versionCheck == 1, &PrefsWin::CheckBox1_Action);
  PBOK->SetEnabled(false);
}

void PrefsWin::Applied() {
  App& app = App::instance();
  app.PrefOutputFileMode = FileMode;
  app.PrefOutputFolderMode = FolderMode;
  app.PrefTimeUnit = TimeUnit;
  app.splitmode = Splitmode;

  switch (FileMode) {
    case 1:
      app.PrefOutputFileName.clear();
      break;
    case 2:
    case 3:
      app.PrefOutputFileName = FilePrefix;
      break;
    default:
      break;
  }

  switch (FolderMode) {
    case 1:
      app.PrefOutputFolderName.clear();
      break;
    case 2:
      app.PrefOutputFolderName = FolderPath;
      break;
    case 3:
      app.PrefOutputFolderName = SelectFolderField->Text().toStdString();
      break;
    default:
      break;
  }

  // The date box and the version box wrote App the moment they changed.
  DoSetting();
}

void PrefsWin::DoSetting() {
  App& app = App::instance();
  const platform::WriteResult written = PrefsFile::write(app);
  if (!written) {
    PrefsFile::reportWriteFailure(written);
    return;
  }
  Close();
  if (MainWin* main = openMainWin()) main->UpdateSettings(TimeUnit);
}

}  // namespace cutter
