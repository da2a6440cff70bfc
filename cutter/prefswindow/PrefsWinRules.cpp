// The settings window's rules: each runs when its control changes, by the
// user or by the window's own code, and leaves Apply enabled or not by its own
// test only.
#include "cutter/app/App.h"
#include "cutter/prefswindow/PrefsWin.h"
#include "platform/core/Strings.h"
#include "platform/files/SpecialFolders.h"
#include "platform/ui/FileDialogs.h"

#include <array>

namespace cutter {
namespace {

// Part lengths of UnitMenu's fixed rows; the last row is "Custom (Seconds)".
constexpr std::array<int, 5> kRowSeconds = {30, 60, 120, 300, 600};
constexpr int kCustomRow = 5;

bool onlySpaces(const QString& text) {
  for (const QChar c : text) {
    if (c != QLatin1Char(' ')) return false;
  }
  return true;
}

bool onlyZeros(const QString& text) {
  for (const QChar c : text) {
    if (c != QLatin1Char('0')) return false;
  }
  return true;
}

}  // namespace

bool PrefsWin::folderNameMissing() const {
  return RadioButton5->Value() && CustomFolderField->Text().isEmpty();
}

bool PrefsWin::prefixMissing() const {
  return RadioButton2->Value() && PrefixField->Text().isEmpty();
}

void PrefsWin::enableApplyUnlessFolderNameMissing() { PBOK->SetEnabled(!folderNameMissing()); }

void PrefsWin::setBox(platform::CheckBox& box, bool ticked, void (PrefsWin::*rule)()) {
  if (box.Value() == ticked) {
    (this->*rule)();  // no change, so no event: the rule must still run
  } else {
    box.SetValue(ticked);
  }
}

void PrefsWin::retire(platform::EditField* field) {
  field->SetText({});
  field->SetReadOnly(true);
  field->SetVisible(false);
}

// ---- Apply and Cancel ----

void PrefsWin::PBOK_Action() { Applied(); }

void PrefsWin::PBCancel_Action() { Close(); }

// ---- Length controls ----

void PrefsWin::UnitMenu_Open() {
  const double stored = App::instance().settings().value().partLength;
  for (int row = 0; row < static_cast<int>(kRowSeconds.size()); ++row) {
    if (stored == kRowSeconds[row]) {
      UnitMenu->SetListIndex(row);
      LengthField->SetReadOnly(true);
      return;
    }
  }
  UnitMenu->SetListIndex(kCustomRow);
  LengthField->SetReadOnly(false);
  LengthField->SetFocus();
}

void PrefsWin::UnitMenu_Change() {
  const int row = UnitMenu->ListIndex();
  if (row >= 0 && row < kCustomRow) {
    LengthField->SetReadOnly(true);
    LengthField->SetText(QString::number(kRowSeconds[row]));
  } else if (row == kCustomRow) {
    LengthField->SetReadOnly(false);
    LengthField->SetText({});
    LengthField->SetFocus();
  }
  PBOK->SetEnabled(true);
}

void PrefsWin::LengthField_Open() {
  const QString text =
      QString::fromStdString(platform::Str(App::instance().settings().value().partLength));
  if (LengthField->Text() == text) {
    LengthField_TextChange();  // the design text already reads so: no event
  } else {
    LengthField->SetText(text);
  }
}

void PrefsWin::LengthField_TextChange() {
  const QString text = LengthField->Text();
  if (onlyZeros(text)) {  // empty, or one to five zeros
    PBOK->SetEnabled(false);
    return;
  }
  PBOK->SetEnabled(true);
  TimeUnit = platform::ToInt32(platform::Val(text.toStdString()));
}

bool PrefsWin::LengthField_KeyDown(int key, const QString& text) {
  (void)key;
  // Digits and editing keys pass; other characters would only read as 0.
  if (text.isEmpty()) return false;
  const QChar typed = text.front();
  return typed.isPrint() && !typed.isDigit();
}

// ---- File naming ----

void PrefsWin::RadioButton1_Action() {
  if (!RadioButton1->Value()) return;
  FileMode = 1;
  retire(PrefixField);
  enableApplyUnlessFolderNameMissing();
}

void PrefsWin::RadioButton2_Action() {
  if (!RadioButton2->Value()) return;
  FileMode = 2;
  PrefixField->SetVisible(true);
  PrefixField->SetText(QStringLiteral("Track"));
  PrefixField->SetReadOnly(false);
  PrefixField->SetFocus();
  if (folderNameMissing()) {
    CustomFolderField->SetFocus();
    PBOK->SetEnabled(false);
  } else {
    PBOK->SetEnabled(true);
  }
}

void PrefsWin::RadioButton3_Action() {
  if (!RadioButton3->Value()) return;
  FileMode = 3;
  retire(PrefixField);
  enableApplyUnlessFolderNameMissing();
}

void PrefsWin::PrefixField_TextChange() {
  const QString text = PrefixField->Text();
  if (text.isEmpty()) {
    PBOK->SetEnabled(false);
    return;
  }
  if (onlySpaces(text)) {
    PBOK->SetEnabled(false);
    PrefixField->SetText({});
    return;
  }
  FilePrefix = text.toStdString();
  enableApplyUnlessFolderNameMissing();
}

// ---- Output folder ----

void PrefsWin::RadioButton4_Action() {
  if (!RadioButton4->Value()) return;
  FolderMode = 1;
  retire(CustomFolderField);
  retire(SelectFolderField);
  WarningText->SetVisible(false);
  Datebox->SetVisible(true);
  PBOK->SetEnabled(true);
}

void PrefsWin::RadioButton5_Action() {
  if (!RadioButton5->Value()) return;
  FolderMode = 2;
  CustomFolderField->SetVisible(true);
  CustomFolderField->SetFocus();
  CustomFolderField->SetReadOnly(false);
  retire(SelectFolderField);
  WarningText->SetVisible(false);
  Datebox->SetVisible(true);
  PBOK->SetEnabled(!CustomFolderField->Text().isEmpty());
}

void PrefsWin::RadioButton6_Action() {
  if (!RadioButton6->Value()) return;
  FolderMode = 3;
  if (!SelectFolderField->Text().isEmpty()) return;

  platform::SelectFolderDialog dialog;
  dialog.ActionButtonCaption = QStringLiteral("Select");
  dialog.InitialDirectory = platform::DesktopFolder();
  const platform::FolderItem chosen = dialog.ShowModalWithin(*this);
  if (chosen.IsValid()) {
    const QString path = QString::fromStdString(chosen.AbsolutePath());
    SelectFolderField->SetVisible(true);
    SelectFolderField->SetText(path);
    FolderPath = path.toStdString();
    retire(CustomFolderField);
    setBox(*Datebox, false, &PrefsWin::Datebox_Action);
    Datebox->SetVisible(false);
    WarningText->SetVisible(true);
  } else {
    RadioButton4->SetValue(true);
  }
  PBOK->SetEnabled(true);
}

void PrefsWin::CustomFolderField_TextChange() {
  const QString text = CustomFolderField->Text();
  if (text.isEmpty()) {
    PBOK->SetEnabled(false);
    return;
  }
  if (onlySpaces(text)) {
    PBOK->SetEnabled(false);
    CustomFolderField->SetText({});
    return;
  }
  if (prefixMissing()) {
    PBOK->SetEnabled(false);
    return;
  }
  FolderPath = text.toStdString();
  PBOK->SetEnabled(true);
}

void PrefsWin::Datebox_Action() {
  App::instance().settings().setIncludeDate(Datebox->Value());
  enableApplyUnlessFolderNameMissing();
}

// ---- Split mode and version checking ----

void PrefsWin::RadioButton7_Action() {
  if (!RadioButton7->Value()) return;
  Splitmode = 0;
  UnitMenu->SetVisible(true);
  LengthField->SetVisible(true);
  PBOK->SetEnabled(true);
}

void PrefsWin::RadioButton8_Action() {
  if (!RadioButton8->Value()) return;
  Splitmode = 1;
  UnitMenu->SetVisible(false);
  LengthField->SetVisible(false);
  PBOK->SetEnabled(true);
}

void PrefsWin::CheckBox1_Action() {
  App::instance().settings().setVersionCheck(CheckBox1->Value());
  PBOK->SetEnabled(true);
}

}  // namespace cutter
