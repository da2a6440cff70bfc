// The application finder's window, its Select All button and the Protect
// tab's "List" button that opens it.
#include "locker/appfinder/ApplicationFinder.h"

#include "locker/appfinder/AppIcon.h"
#include "locker/mainwindow/MainWin.h"
#include "locker/tabs/ProtectTab.h"
#include "locker/windowbase/ControlFont.h"
#include "platform/ui/EditField.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/PushButton.h"

#include <QColor>

namespace locker {
namespace {

using platform::Rect;

constexpr int kTextSize = 12;
constexpr int kOffsetFromMainWin = 20;

platform::WindowDesign finderDesign() {
  // Shown only as a sheet, by ShowWithin.
  return {.title = QString(),
          .width = 400,
          .height = 280,
          .visible = false,
          .closeButton = false,
          .minimizeButton = false,
          .maximizeButton = false,
          .resizable = false};
}

const QString kSelectAll = QStringLiteral("Select All");
const QString kDeselect = QStringLiteral("Deselect");

}  // namespace

ApplicationFinder::ApplicationFinder() : platform::Window(finderDesign()) {
  // A sheet: the main window under it takes no input until it closes.
  setWindowModality(Qt::WindowModal);

  applicationList =
      new platform::ListBox(*this, QStringLiteral("applicationList"), Rect{20, 14, 360, 165}, 5);
  applicationList->SetColumnWidths(QStringLiteral("120,40,100,100,0"));
  applicationList->SetHasHeading(true);
  applicationList->SetHeadings({QStringLiteral("Application"), QStringLiteral("Lock"),
                                QStringLiteral("Parent"), QStringLiteral("Volume"), QString()});
  setControlFont(*applicationList, kTextSize);

  stateField = new platform::EditField(*this, QStringLiteral("stateField"), Rect{20, 189, 268, 36},
                                       QString(), platform::EditField::Lines::Multi);
  stateField->SetReadOnly(true);
  stateField->SetBorder(false);
  stateField->SetAlignment(platform::TextAlign::Center);
  stateField->SetTextColor(Qt::black);
  setControlFont(*stateField, kTextSize);

  selectAllButton = new platform::PushButton(*this, QStringLiteral("selectAllButton"),
                                             Rect{302, 191, 80, 20}, kSelectAll);

  busyWheel = new platform::ProgressBar(*this, QStringLiteral("busyWheel"), Rect{20, 240, 16, 16});
  busyWheel->SetMaximum(0);
  busyWheel->SetVisible(false);

  searchProgress =
      new platform::ProgressBar(*this, QStringLiteral("searchProgress"), Rect{48, 238, 240, 20});
  searchProgress->SetMaximum(100);
  searchProgress->SetValue(0);

  closeButton = new platform::PushButton(*this, QStringLiteral("closeButton"),
                                         Rect{300, 236, 80, 20}, "Close");
  closeButton->SetDefault(true);

  searchTimer.SetPeriod(1);
  searchTimer.Action = [this] { searchTimer_Step(); };
  selectAllButton->Action = [this] { selectAllButton_Action(); };
  closeButton->Action = [this] { closeButton_Action(); };
  Open = [this] { Open_Event(); };
}

ApplicationFinder::~ApplicationFinder() = default;

void ApplicationFinder::Open_Event() {
  const MainWin& main = MainWin::instance();
  SetLeft(main.Left() + kOffsetFromMainWin);
  SetTop(main.Top() + kOffsetFromMainWin);
  searchTimer_Run();
}

// Ticks or clears every "Lock" check box; rows without one keep their state.
void ApplicationFinder::selectAllButton_Action() {
  const bool select = selectAllButton->Caption() == kSelectAll;
  if (!select && selectAllButton->Caption() != kDeselect) return;
  for (int row = 0; row < applicationList->ListCount(); ++row) {
    if (applicationList->CellType(row, kLockColumn) == platform::ListBox::CellKind::CheckBox) {
      applicationList->SetCellCheck(row, kLockColumn, select);
    }
  }
  selectAllButton->SetCaption(select ? kDeselect : kSelectAll);
}

platform::Picture ApplicationFinder::GetIcon(const platform::DesktopEntry& file) {
  return desktopEntryIcon(file.filename);
}

void ProtectTab::finderButton_Action() { ApplicationFinder::instance().ShowWithin(win_); }

}  // namespace locker
