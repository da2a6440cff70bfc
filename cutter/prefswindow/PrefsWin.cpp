#include "cutter/prefswindow/PrefsWin.h"

#include "cutter/app/App.h"
#include "cutter/app/OpenMainWin.h"
#include "cutter/app/OverMainWin.h"

#include <QColor>

namespace cutter {
namespace {

const QString kCaptionFont = QStringLiteral("Times New Roman");

platform::WindowDesign prefsDesign() {
  const Edition& edition = App::instance().edition;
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
  return design;
}

}  // namespace

PrefsWin::PrefsWin() : platform::Window(prefsDesign()) {
  _CreateControls0();
  bindHandlers();
}

PrefsWin::~PrefsWin() = default;

void PrefsWin::_CreateControls0() {
  const Edition& edition = App::instance().edition;
  auto caption = [](platform::Control& control, int points = 12) {
    control.SetFont(kCaptionFont, points);
  };

  PBOK = new platform::PushButton(*this, "PBOK", {311, 400, 69, 22}, "Apply");
  caption(*PBOK);
  PBCancel = new platform::PushButton(*this, "PBCancel", {230, 400, 69, 22}, "Cancel");
  caption(*PBCancel);
  PBCancel->SetCancel(true);

  const int splitTop = edition.splitGroupTop;
  GroupBox1 = new platform::GroupBox(*this, "GroupBox1", {20, splitTop, 360, 90}, "Split Settings");
  caption(*GroupBox1);
  UnitMenu = new platform::PopupMenu(*GroupBox1, "UnitMenu", {140, 41, 140, 22});
  caption(*UnitMenu);
  UnitMenu->AddRows(
      {"30 Seconds", "1 Minute", "2 Minutes", "5 Minutes", "10 Minutes", "Custom (Seconds)"});
  UnitMenu->SetListIndex(1);
  UnitMenu->SetHelpTag("The length of each file before next split.");
  LengthField = new platform::EditField(*GroupBox1, "LengthField", {290, 40, 70, 22}, "60");
  caption(*LengthField);
  LengthField->SetHelpTag("Custom length of each file before next split.");
  LengthField->SetReadOnly(true);
  LengthField->SetLimitText(5);
  LengthField->SetAlignment(platform::TextAlign::Center);

  GroupBox2 =
      new platform::GroupBox(*this, "GroupBox2", {20, 110, 360, 120}, "Output File Settings");
  caption(*GroupBox2);
  RadioButton1 =
      new platform::RadioButton(*GroupBox2, "RadioButton1", {40, 140, 70, 20}, "Default");
  caption(*RadioButton1);
  RadioButton1->SetHelpTag("Set export prefix to name of original...");
  RadioButton1->SetValue(true);
  RadioButton2 = new platform::RadioButton(*GroupBox2, "RadioButton2", {40, 170, 70, 20}, "Custom");
  caption(*RadioButton2);
  RadioButton2->SetHelpTag("Create custom export prefix...");
  RadioButton3 = new platform::RadioButton(*GroupBox2, "RadioButton3", {40, 200, 70, 20}, "None");
  caption(*RadioButton3);
  RadioButton3->SetHelpTag("Use no export prefix. Files numbered only...");
  PrefixField = new platform::EditField(*GroupBox2, "PrefixField", {120, 170, 250, 22});
  caption(*PrefixField, 10);
  PrefixField->SetHelpTag("The selected prefix of the numbered output file.");
  PrefixField->SetReadOnly(true);

  GroupBox3 =
      new platform::GroupBox(*this, "GroupBox3", {20, 235, 360, 150}, "Output Folder Settings");
  caption(*GroupBox3);
  RadioButton4 =
      new platform::RadioButton(*GroupBox3, "RadioButton4", {40, 265, 70, 20}, "Default");
  caption(*RadioButton4);
  RadioButton4->SetHelpTag("Set folder name to name of source folder followed by \"Split\"...");
  RadioButton4->SetValue(true);
  RadioButton5 = new platform::RadioButton(*GroupBox3, "RadioButton5", {40, 295, 70, 20}, "Custom");
  caption(*RadioButton5);
  RadioButton5->SetHelpTag("Create custom export folder name...");
  RadioButton6 = new platform::RadioButton(*GroupBox3, "RadioButton6", {40, 325, 70, 20}, "Select");
  caption(*RadioButton6);
  RadioButton6->SetHelpTag("Select existing folder...");
  CustomFolderField = new platform::EditField(*GroupBox3, "CustomFolderField", {120, 295, 250, 22});
  caption(*CustomFolderField, 10);
  CustomFolderField->SetHelpTag("The selected custom prefix.");
  CustomFolderField->SetReadOnly(true);
  SelectFolderField = new platform::EditField(*GroupBox3, "SelectFolderField", {120, 325, 250, 22});
  caption(*SelectFolderField, 10);
  SelectFolderField->SetHelpTag("The selected destination folder.");
  SelectFolderField->SetReadOnly(true);
  Datebox = new platform::CheckBox(*GroupBox3, "Datebox", {40, 357, 150, 20}, " Include date");
  caption(*Datebox);
  WarningText =
      new platform::StaticText(*GroupBox3, "WarningText", {40, 357, 330, 20},
                               "Care! The split files will save to the selected folder. ");
  caption(*WarningText);
  WarningText->SetTextColor(QColor(0xFF, 0x00, 0x00));
  WarningText->SetAlignment(platform::TextAlign::Center);
  WarningText->SetVisible(edition.warningShownInLayout);

  Timer1.SetPeriod(100);
  Timer1.SetMode(platform::Timer::kModeMultiple);

  RadioButton7 =
      new platform::RadioButton(*GroupBox1, "RadioButton7", {40, 40, 100, 20}, "Time Split");
  caption(*RadioButton7);
  RadioButton7->SetValue(true);
  RadioButton8 =
      new platform::RadioButton(*GroupBox1, "RadioButton8", {40, 70, 100, 20}, "Marker Split");
  caption(*RadioButton8);
  if (edition.splitModeHelpTags) {
    RadioButton7->SetHelpTag("Select to split at timed intervals");
    RadioButton8->SetHelpTag("Select to split by marker and silence");
  }

  CheckBox1 = new platform::CheckBox(*this, "CheckBox1", {40, 400, 147, 20}, "Version checking");
  CheckBox1->SetFont("System");
  CheckBox1->SetHelpTag("Select to be notified when new versions are available");
  CheckBox1->SetValue(true);
}

void PrefsWin::bindHandlers() {
  PBOK->Action = [this] { PBOK_Action(); };
  PBCancel->Action = [this] { PBCancel_Action(); };
  UnitMenu->Open = [this] { UnitMenu_Open(); };
  UnitMenu->Change = [this] { UnitMenu_Change(); };
  LengthField->Open = [this] { LengthField_Open(); };
  LengthField->TextChange = [this] { LengthField_TextChange(); };
  LengthField->KeyDown = [this](int key, QString text) { return LengthField_KeyDown(key, text); };
  RadioButton1->Action = [this] { RadioButton1_Action(); };
  RadioButton2->Action = [this] { RadioButton2_Action(); };
  RadioButton3->Action = [this] { RadioButton3_Action(); };
  PrefixField->TextChange = [this] { PrefixField_TextChange(); };
  RadioButton4->Action = [this] { RadioButton4_Action(); };
  RadioButton5->Action = [this] { RadioButton5_Action(); };
  RadioButton6->Action = [this] { RadioButton6_Action(); };
  CustomFolderField->TextChange = [this] { CustomFolderField_TextChange(); };
  Datebox->Action = [this] { Datebox_Action(); };
  Timer1.Action = [this] { Timer1_Action(); };
  RadioButton7->Action = [this] { RadioButton7_Action(); };
  RadioButton8->Action = [this] { RadioButton8_Action(); };
  CheckBox1->Action = [this] { CheckBox1_Action(); };
  Open = [this] { PrefsWin_Open(); };
  Closing = [this] { PrefsWin_Close(); };
  Moved = [this] { PrefsWin_Moved(); };
}

// ---- Window events ----

void PrefsWin::PrefsWin_Open() {
  placeOverMainWindow();
  // Textured (metal) frames have no counterpart here: nothing to set.
  PBOK->SetEnabled(false);
  GetSetting();
}

void PrefsWin::PrefsWin_Close() {
  Timer1.SetMode(platform::Timer::kModeOff);
  MainWin* main = openMainWin();
  if (main == nullptr) return;
  main->PBView->SetCaption(
      App::instance().settings().value().splitMode == SplitMode::ByTime ? "Preview" : "Markers");
  main->Refresh();
}

void PrefsWin::PrefsWin_Moved() {
  if (placing_) return;
  placeOverMainWindow();
}

void PrefsWin::placeOverMainWindow() { placeOverMainWin(*this, 0, 20, placing_); }

void PrefsWin::Timer1_Action() {
  // Never over a dialog this window opened, nor while another program is in front.
  if (!mayComeOverMainWin(*this)) return;
  if (MainWin* main = openMainWin()) ShowWithin(*main);
}

}  // namespace cutter
