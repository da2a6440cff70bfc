#include "cutter/prefswindow/PrefsWin.h"

#include "cutter/windowbase/MainWindowFinder.h"
#include "cutter/windowbase/OverMainWin.h"
#include "cutter/windowbase/ProgramState.h"

#include <QColor>

namespace cutter {
namespace {

const QString kCaptionFont = QStringLiteral("Times New Roman");

platform::WindowDesign prefsDesign() {
  const Edition& edition = ProgramState::current().edition();
  platform::WindowDesign design;
  design.title = edition.settingsTitle;
  design.width = 400;
  design.height = 450;
  design.placement = platform::Placement::MainScreenCentred;
  design.visible = false;  // shown by whoever asks for it (ShowModal)
  design.closeButton = false;
  design.minimizeButton = edition.settingsMinimizeButton;
  design.maximizeButton = false;
  design.resizable = false;
  design.tabsInLayoutOrder = true;
  return design;
}

}  // namespace

PrefsWin::PrefsWin() : platform::Window(prefsDesign()) {
  createControls();
  bindHandlers();
}

PrefsWin::~PrefsWin() = default;

void PrefsWin::createControls() {
  const Edition& edition = ProgramState::current().edition();
  auto caption = [](platform::Control& control, int points = 12) {
    control.SetFont(kCaptionFont, points);
  };

  PBApply = new platform::PushButton(*this, "PBApply", {311, 400, 69, 22}, "Apply");
  caption(*PBApply);
  PBCancel = new platform::PushButton(*this, "PBCancel", {230, 400, 69, 22}, "Cancel");
  caption(*PBCancel);
  PBCancel->SetCancel(true);

  const int splitTop = edition.splitGroupTop;
  SplitGroup =
      new platform::GroupBox(*this, "SplitGroup", {20, splitTop, 360, 90}, "Split Settings");
  caption(*SplitGroup);
  PartLengthMenu = new platform::PopupMenu(*SplitGroup, "PartLengthMenu", {140, 41, 140, 22});
  caption(*PartLengthMenu);
  PartLengthMenu->AddRows(
      {"30 Seconds", "1 Minute", "2 Minutes", "5 Minutes", "10 Minutes", "Custom (Seconds)"});
  PartLengthMenu->SetListIndex(1);
  PartLengthMenu->SetHelpTag("The length of each file before next split.");
  LengthField = new platform::EditField(*SplitGroup, "LengthField", {290, 40, 70, 22}, "60");
  caption(*LengthField);
  LengthField->SetHelpTag("Custom length of each file before next split.");
  LengthField->SetReadOnly(true);
  LengthField->SetLimitText(kLengthCharacters);
  LengthField->SetAlignment(platform::TextAlign::Center);

  OutputFileGroup =
      new platform::GroupBox(*this, "OutputFileGroup", {20, 110, 360, 120}, "Output File Settings");
  caption(*OutputFileGroup);
  PrefixFromSourceButton = new platform::RadioButton(*OutputFileGroup, "PrefixFromSourceButton",
                                                     {40, 140, 70, 20}, "Default");
  caption(*PrefixFromSourceButton);
  PrefixFromSourceButton->SetHelpTag("Set export prefix to name of original...");
  PrefixFromSourceButton->SetValue(true);
  CustomPrefixButton = new platform::RadioButton(*OutputFileGroup, "CustomPrefixButton",
                                                 {40, 170, 70, 20}, "Custom");
  caption(*CustomPrefixButton);
  CustomPrefixButton->SetHelpTag("Create custom export prefix...");
  NoPrefixButton =
      new platform::RadioButton(*OutputFileGroup, "NoPrefixButton", {40, 200, 70, 20}, "None");
  caption(*NoPrefixButton);
  NoPrefixButton->SetHelpTag("Use no export prefix. Files numbered only...");
  PrefixField = new platform::EditField(*OutputFileGroup, "PrefixField", {120, 170, 250, 22});
  caption(*PrefixField, 10);
  PrefixField->SetHelpTag("The selected prefix of the numbered output file.");
  PrefixField->SetReadOnly(true);

  OutputFolderGroup = new platform::GroupBox(*this, "OutputFolderGroup", {20, 235, 360, 150},
                                             "Output Folder Settings");
  caption(*OutputFolderGroup);
  FolderFromSourceButton = new platform::RadioButton(*OutputFolderGroup, "FolderFromSourceButton",
                                                     {40, 265, 70, 20}, "Default");
  caption(*FolderFromSourceButton);
  FolderFromSourceButton->SetHelpTag(
      "Set folder name to name of source folder followed by \"Split\"...");
  FolderFromSourceButton->SetValue(true);
  CustomFolderButton = new platform::RadioButton(*OutputFolderGroup, "CustomFolderButton",
                                                 {40, 295, 70, 20}, "Custom");
  caption(*CustomFolderButton);
  CustomFolderButton->SetHelpTag("Create custom export folder name...");
  SelectFolderButton = new platform::RadioButton(*OutputFolderGroup, "SelectFolderButton",
                                                 {40, 325, 70, 20}, "Select");
  caption(*SelectFolderButton);
  SelectFolderButton->SetHelpTag("Select existing folder...");
  CustomFolderField =
      new platform::EditField(*OutputFolderGroup, "CustomFolderField", {120, 295, 250, 22});
  caption(*CustomFolderField, 10);
  CustomFolderField->SetHelpTag("The selected custom prefix.");
  CustomFolderField->SetReadOnly(true);
  SelectFolderField =
      new platform::EditField(*OutputFolderGroup, "SelectFolderField", {120, 325, 250, 22});
  caption(*SelectFolderField, 10);
  SelectFolderField->SetHelpTag("The selected destination folder.");
  SelectFolderField->SetReadOnly(true);
  IncludeDateBox = new platform::CheckBox(*OutputFolderGroup, "IncludeDateBox", {40, 357, 150, 20},
                                          " Include date");
  caption(*IncludeDateBox);
  WarningText =
      new platform::StaticText(*OutputFolderGroup, "WarningText", {40, 357, 330, 20},
                               "Care! The split files will save to the selected folder. ");
  caption(*WarningText);
  WarningText->SetTextColor(QColor(0xFF, 0x00, 0x00));
  WarningText->SetAlignment(platform::TextAlign::Center);
  WarningText->SetVisible(edition.warningShownInLayout);

  KeepInFrontTimer.SetPeriod(100);
  KeepInFrontTimer.SetMode(platform::Timer::kModeMultiple);

  TimeSplitButton =
      new platform::RadioButton(*SplitGroup, "TimeSplitButton", {40, 40, 100, 20}, "Time Split");
  caption(*TimeSplitButton);
  TimeSplitButton->SetValue(true);
  MarkerSplitButton = new platform::RadioButton(*SplitGroup, "MarkerSplitButton", {40, 70, 100, 20},
                                                "Marker Split");
  caption(*MarkerSplitButton);
  if (edition.splitModeHelpTags) {
    TimeSplitButton->SetHelpTag("Select to split at timed intervals");
    MarkerSplitButton->SetHelpTag("Select to split by marker and silence");
  }

  VersionCheckBox =
      new platform::CheckBox(*this, "VersionCheckBox", {40, 400, 147, 20}, "Version checking");
  VersionCheckBox->SetFont("System");
  VersionCheckBox->SetHelpTag("Select to be notified when new versions are available");
  VersionCheckBox->SetValue(true);
}

void PrefsWin::bindHandlers() {
  PBApply->Action = [this] { PBApply_Action(); };
  PBCancel->Action = [this] { PBCancel_Action(); };
  PartLengthMenu->Open = [this] { PartLengthMenu_Open(); };
  PartLengthMenu->Change = [this] { PartLengthMenu_Change(); };
  LengthField->Open = [this] { LengthField_Open(); };
  LengthField->TextChange = [this] { LengthField_TextChange(); };
  LengthField->KeyDown = [this](int key, QString text) { return LengthField_KeyDown(key, text); };
  PrefixFromSourceButton->Action = [this] { PrefixFromSourceButton_Action(); };
  CustomPrefixButton->Action = [this] { CustomPrefixButton_Action(); };
  NoPrefixButton->Action = [this] { NoPrefixButton_Action(); };
  PrefixField->TextChange = [this] { PrefixField_TextChange(); };
  FolderFromSourceButton->Action = [this] { FolderFromSourceButton_Action(); };
  CustomFolderButton->Action = [this] { CustomFolderButton_Action(); };
  SelectFolderButton->Action = [this] { SelectFolderButton_Action(); };
  CustomFolderField->TextChange = [this] { CustomFolderField_TextChange(); };
  IncludeDateBox->Action = [this] { IncludeDateBox_Action(); };
  KeepInFrontTimer.Action = [this] { KeepInFrontTimer_Action(); };
  TimeSplitButton->Action = [this] { TimeSplitButton_Action(); };
  MarkerSplitButton->Action = [this] { MarkerSplitButton_Action(); };
  VersionCheckBox->Action = [this] { VersionCheckBox_Action(); };
  Open = [this] { PrefsWin_Open(); };
  Closing = [this] { PrefsWin_Close(); };
  Moved = [this] { PrefsWin_Moved(); };
}

// ---- Window events ----

void PrefsWin::PrefsWin_Open() {
  placeOverMainWindow();
  // Textured (metal) frames have no counterpart here: nothing to set.
  PBApply->SetEnabled(false);
  showStoredSettings();
}

void PrefsWin::PrefsWin_Close() {
  KeepInFrontTimer.SetMode(platform::Timer::kModeOff);
  SettingsClosed();
}

void PrefsWin::PrefsWin_Moved() {
  if (placing_) return;
  placeOverMainWindow();
}

void PrefsWin::placeOverMainWindow() { placeOverMainWin(*this, 0, 20, placing_); }

void PrefsWin::KeepInFrontTimer_Action() {
  // Never over a dialog this window opened, nor while another program is in front.
  if (!mayComeOverMainWin(*this)) return;
  if (platform::Window* main = openMainWindow()) ShowWithin(*main);
}

}  // namespace cutter
