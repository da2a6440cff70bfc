#pragma once

#include "platform/core/Event.h"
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
// properties and hands them to the settings and the preferences file only on
// Apply; the date box and the version box change the settings at once. Shown modally by the main
// window's Settings button: PrefsWin::instance().ShowModal().
class PrefsWin : public platform::Window, public platform::SingleWindow<PrefsWin> {
  Q_OBJECT

 public:
  PrefsWin();
  ~PrefsWin() override;

  // Raised whenever a settings window closes; the main window binds it to
  // show its caption and summary again.
  static inline platform::Event<void()> SettingsClosed;

  // The part length's field takes five characters.
  static constexpr int kLengthCharacters = 5;

  // ---- Pending choices ----
  std::string pendingPrefix;
  std::string pendingFolder;
  int32_t pendingFileMode = 0;
  int32_t pendingFolderMode = 0;
  double pendingPartLength = 0;  // seconds
  // What LengthField shows of the stored length; while it shows that, the
  // stored length stays, fraction and all.
  QString storedLengthShown;
  int32_t pendingSplitMode = 0;

  // ---- Controls (owned by the window) ----
  platform::PushButton* PBApply = nullptr;
  platform::PushButton* PBCancel = nullptr;
  platform::GroupBox* SplitGroup = nullptr;
  platform::PopupMenu* PartLengthMenu = nullptr;
  platform::EditField* LengthField = nullptr;
  platform::GroupBox* OutputFileGroup = nullptr;
  platform::RadioButton* PrefixFromSourceButton = nullptr;
  platform::RadioButton* CustomPrefixButton = nullptr;
  platform::RadioButton* NoPrefixButton = nullptr;
  platform::EditField* PrefixField = nullptr;
  platform::GroupBox* OutputFolderGroup = nullptr;
  platform::RadioButton* FolderFromSourceButton = nullptr;
  platform::RadioButton* CustomFolderButton = nullptr;
  platform::RadioButton* SelectFolderButton = nullptr;
  platform::EditField* CustomFolderField = nullptr;
  platform::EditField* SelectFolderField = nullptr;
  platform::CheckBox* IncludeDateBox = nullptr;
  platform::StaticText* WarningText = nullptr;
  platform::Timer KeepInFrontTimer;
  platform::RadioButton* TimeSplitButton = nullptr;
  platform::RadioButton* MarkerSplitButton = nullptr;
  platform::CheckBox* VersionCheckBox = nullptr;

  // ---- Control handlers ----
  void PBApply_Action();
  void PBCancel_Action();
  void PartLengthMenu_Open();
  void PartLengthMenu_Change();
  void LengthField_Open();
  void LengthField_TextChange();
  bool LengthField_KeyDown(int key, const QString& text);
  void PrefixFromSourceButton_Action();
  void CustomPrefixButton_Action();
  void NoPrefixButton_Action();
  void PrefixField_TextChange();
  void FolderFromSourceButton_Action();
  void CustomFolderButton_Action();
  void SelectFolderButton_Action();
  void CustomFolderField_TextChange();
  void IncludeDateBox_Action();
  void KeepInFrontTimer_Action();
  void TimeSplitButton_Action();
  void MarkerSplitButton_Action();
  void VersionCheckBox_Action();

  // ---- Window events ----
  void PrefsWin_Open();
  void PrefsWin_Close();
  void PrefsWin_Moved();

  // ---- Methods ----
  // Loads the stored settings into the settings and into the controls.
  void showStoredSettings();
  // Copies the pending choices into the settings, then saveAndClose.
  void applyChoices();
  // Replaces the preferences file with the settings held, closes the window and
  // refreshes the main window's summary. When the file cannot be replaced the
  // user is told, nothing is written and the window stays open.
  void saveAndClose();

 private:
  void createControls();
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
