// The settings window's rules: each runs when its control changes, by the
// user or by the window's own code, and leaves Apply enabled or not by its own
// test only.
#include "cutter/prefswindow/PrefsWin.h"
#include "cutter/windowbase/ProgramState.h"
#include "platform/core/Strings.h"
#include "platform/files/SpecialFolders.h"
#include "platform/ui/FileDialogs.h"

#include <array>

namespace cutter {
namespace {

// Part lengths of PartLengthMenu's fixed rows; the last row is "Custom (Seconds)".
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
  return CustomFolderButton->Value() && CustomFolderField->Text().isEmpty();
}

bool PrefsWin::prefixMissing() const {
  return CustomPrefixButton->Value() && PrefixField->Text().isEmpty();
}

void PrefsWin::enableApplyUnlessFolderNameMissing() { PBApply->SetEnabled(!folderNameMissing()); }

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

void PrefsWin::PBApply_Action() { applyChoices(); }

void PrefsWin::PBCancel_Action() { Close(); }

// ---- Length controls ----

void PrefsWin::PartLengthMenu_Open() {
  const double stored = ProgramState::current().settings().value().partLength;
  for (int row = 0; row < static_cast<int>(kRowSeconds.size()); ++row) {
    if (stored == kRowSeconds[row]) {
      PartLengthMenu->SetListIndex(row);
      LengthField->SetReadOnly(true);
      return;
    }
  }
  PartLengthMenu->SetListIndex(kCustomRow);
  LengthField->SetReadOnly(false);
  LengthField->SetFocus();
}

void PrefsWin::PartLengthMenu_Change() {
  const int row = PartLengthMenu->ListIndex();
  if (row >= 0 && row < kCustomRow) {
    LengthField->SetReadOnly(true);
    LengthField->SetText(QString::number(kRowSeconds[row]));
  } else if (row == kCustomRow) {
    LengthField->SetReadOnly(false);
    LengthField->SetText({});
    LengthField->SetFocus();
  }
  PBApply->SetEnabled(true);
}

void PrefsWin::LengthField_Open() {
  // The field shows what its five characters hold of the stored length.
  const QString text =
      QString::fromStdString(platform::Str(ProgramState::current().settings().value().partLength))
          .left(kLengthCharacters);
  storedLengthShown = text;
  if (LengthField->Text() == text) {
    LengthField_TextChange();  // the design text already reads so: no event
  } else {
    LengthField->SetText(text);
  }
}

void PrefsWin::LengthField_TextChange() {
  const QString text = LengthField->Text();
  if (onlyZeros(text)) {  // empty, or one to five zeros
    PBApply->SetEnabled(false);
    return;
  }
  PBApply->SetEnabled(true);
  pendingPartLength = text == storedLengthShown
                          ? ProgramState::current().settings().value().partLength
                          : platform::ToInt32(platform::Val(text.toStdString()));
}

bool PrefsWin::LengthField_KeyDown(int key, const QString& text) {
  (void)key;
  // Digits and editing keys pass; other characters would only read as 0.
  if (text.isEmpty()) return false;
  const QChar typed = text.front();
  return typed.isPrint() && !typed.isDigit();
}

// ---- File naming ----

void PrefsWin::PrefixFromSourceButton_Action() {
  if (!PrefixFromSourceButton->Value()) return;
  pendingFileMode = 1;
  retire(PrefixField);
  enableApplyUnlessFolderNameMissing();
}

void PrefsWin::CustomPrefixButton_Action() {
  if (!CustomPrefixButton->Value()) return;
  pendingFileMode = 2;
  PrefixField->SetVisible(true);
  PrefixField->SetText(QStringLiteral("Track"));
  PrefixField->SetReadOnly(false);
  PrefixField->SetFocus();
  if (folderNameMissing()) {
    CustomFolderField->SetFocus();
    PBApply->SetEnabled(false);
  } else {
    PBApply->SetEnabled(true);
  }
}

void PrefsWin::NoPrefixButton_Action() {
  if (!NoPrefixButton->Value()) return;
  pendingFileMode = 3;
  retire(PrefixField);
  enableApplyUnlessFolderNameMissing();
}

void PrefsWin::PrefixField_TextChange() {
  const QString text = PrefixField->Text();
  if (text.isEmpty()) {
    PBApply->SetEnabled(false);
    return;
  }
  if (onlySpaces(text)) {
    PBApply->SetEnabled(false);
    PrefixField->SetText({});
    return;
  }
  pendingPrefix = text.toStdString();
  enableApplyUnlessFolderNameMissing();
}

// ---- Output folder ----

void PrefsWin::FolderFromSourceButton_Action() {
  if (!FolderFromSourceButton->Value()) return;
  pendingFolderMode = 1;
  retire(CustomFolderField);
  retire(SelectFolderField);
  WarningText->SetVisible(false);
  IncludeDateBox->SetVisible(true);
  PBApply->SetEnabled(true);
}

void PrefsWin::CustomFolderButton_Action() {
  if (!CustomFolderButton->Value()) return;
  pendingFolderMode = 2;
  CustomFolderField->SetVisible(true);
  CustomFolderField->SetFocus();
  CustomFolderField->SetReadOnly(false);
  retire(SelectFolderField);
  WarningText->SetVisible(false);
  IncludeDateBox->SetVisible(true);
  PBApply->SetEnabled(!CustomFolderField->Text().isEmpty());
}

void PrefsWin::SelectFolderButton_Action() {
  if (!SelectFolderButton->Value()) return;
  pendingFolderMode = 3;
  if (!SelectFolderField->Text().isEmpty()) return;

  platform::SelectFolderDialog dialog;
  dialog.ActionButtonCaption = QStringLiteral("Select");
  dialog.InitialDirectory = platform::DesktopFolder();
  const platform::FolderItem chosen = dialog.ShowModalWithin(*this);
  if (chosen.IsValid()) {
    const QString path = QString::fromStdString(chosen.AbsolutePath());
    SelectFolderField->SetVisible(true);
    SelectFolderField->SetText(path);
    pendingFolder = path.toStdString();
    retire(CustomFolderField);
    setBox(*IncludeDateBox, false, &PrefsWin::IncludeDateBox_Action);
    IncludeDateBox->SetVisible(false);
    WarningText->SetVisible(true);
  } else {
    FolderFromSourceButton->SetValue(true);
  }
  PBApply->SetEnabled(true);
}

void PrefsWin::CustomFolderField_TextChange() {
  const QString text = CustomFolderField->Text();
  if (text.isEmpty()) {
    PBApply->SetEnabled(false);
    return;
  }
  if (onlySpaces(text)) {
    PBApply->SetEnabled(false);
    CustomFolderField->SetText({});
    return;
  }
  if (prefixMissing()) {
    PBApply->SetEnabled(false);
    return;
  }
  pendingFolder = text.toStdString();
  PBApply->SetEnabled(true);
}

void PrefsWin::IncludeDateBox_Action() {
  ProgramState::current().settings().setIncludeDate(IncludeDateBox->Value());
  enableApplyUnlessFolderNameMissing();
}

// ---- Split mode and version checking ----

void PrefsWin::TimeSplitButton_Action() {
  if (!TimeSplitButton->Value()) return;
  pendingSplitMode = 0;
  PartLengthMenu->SetVisible(true);
  LengthField->SetVisible(true);
  PBApply->SetEnabled(true);
}

void PrefsWin::MarkerSplitButton_Action() {
  if (!MarkerSplitButton->Value()) return;
  pendingSplitMode = 1;
  PartLengthMenu->SetVisible(false);
  LengthField->SetVisible(false);
  PBApply->SetEnabled(true);
}

void PrefsWin::VersionCheckBox_Action() {
  ProgramState::current().settings().setVersionCheck(VersionCheckBox->Value());
  PBApply->SetEnabled(true);
}

}  // namespace cutter
