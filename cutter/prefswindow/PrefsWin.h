#pragma once

#include "platform/core/Timer.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/EditField.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SingleWindow.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <string>

namespace cutter {

// The split-settings window. It keeps the user's pending choices in its own
// properties and hands them to App and the preferences file only on Apply; the
// date box and the version box write App at once. Shown modally by the main
// window's Settings button: PrefsWin::instance().ShowModal().
class PrefsWin : public platform::Window, public platform::SingleWindow<PrefsWin> {
  Q_OBJECT

 public:
  PrefsWin();
  ~PrefsWin() override;

  // ---- Pending choices ----
  std::string FilePrefix;
  std::string FolderPath;
  int32_t FileMode = 0;
  int32_t FolderMode = 0;
  int32_t TimeUnit = 0;
  int32_t Splitmode = 0;

  // ---- Controls (owned by the window) ----
  platform::PushButton* PBOK = nullptr;
  platform::PushButton* PBCancel = nullptr;
  platform::GroupBox* GroupBox1 = nullptr;
  platform::PopupMenu* UnitMenu = nullptr;
  platform::EditField* LengthField = nullptr;
  platform::GroupBox* GroupBox2 = nullptr;
  platform::RadioButton* RadioButton1 = nullptr;
  platform::RadioButton* RadioButton2 = nullptr;
  platform::RadioButton* RadioButton3 = nullptr;
  platform::EditField* PrefixField = nullptr;
  platform::GroupBox* GroupBox3 = nullptr;
  platform::RadioButton* RadioButton4 = nullptr;
  platform::RadioButton* RadioButton5 = nullptr;
  platform::RadioButton* RadioButton6 = nullptr;
  platform::EditField* CustomFolderField = nullptr;
  platform::EditField* SelectFolderField = nullptr;
  platform::CheckBox* Datebox = nullptr;
  platform::StaticText* WarningText = nullptr;
  platform::Timer Timer1;
  platform::RadioButton* RadioButton7 = nullptr;
  platform::RadioButton* RadioButton8 = nullptr;
  platform::CheckBox* CheckBox1 = nullptr;

  // ---- Control handlers ----
  void PBOK_Action();
  void PBCancel_Action();
  void UnitMenu_Open();
  void UnitMenu_Change();
  void LengthField_Open();
  void LengthField_TextChange();
  bool LengthField_KeyDown(int key, const QString& text);
  void RadioButton1_Action();
  void RadioButton2_Action();
  void RadioButton3_Action();
  void PrefixField_TextChange();
  void RadioButton4_Action();
  void RadioButton5_Action();
  void RadioButton6_Action();
  void CustomFolderField_TextChange();
  void Datebox_Action();
  void Timer1_Action();
  void RadioButton7_Action();
  void RadioButton8_Action();
  void CheckBox1_Action();

  // ---- Window events ----
  void PrefsWin_Open();
  void PrefsWin_Close();
  void PrefsWin_Moved();

  // ---- Methods ----
  // Loads the stored settings into App and into the controls.
  void GetSetting();
  // Copies the pending choices into App, then DoSetting.
  void Applied();
  // Replaces the preferences file with App's settings, closes the window and
  // refreshes the main window's summary. When the file cannot be replaced the
  // user is told, nothing is written and the window stays open.
  void DoSetting();

 private:
  void _CreateControls0();
  void bindHandlers();

  // The file-naming and folder rules' shared tests.
  bool folderNameMissing() const;
  bool prefixMissing() const;
  // Enables Apply unless the folder name is missing.
  void enableApplyUnlessFolderNameMissing();
  // Sets a check box and runs its rule even when the value does not change.
  void setBox(platform::CheckBox& box, bool ticked, void (PrefsWin::*rule)());
  // Hides a text field of the output groups, emptied and read-only.
  static void retire(platform::EditField* field);
  // Puts the window at the main window's left edge, 20 points below its top.
  void placeOverMainWindow();

  bool placing_ = false;  // Moved runs while the window puts itself back
};

}  // namespace cutter
