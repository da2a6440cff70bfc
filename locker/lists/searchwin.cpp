// The application finder's window, its Select All button and the Protect
// tab's "List" button that opens it.
#include "locker/lists/searchwin.h"

#include "locker/lists/AppIcon.h"
#include "locker/lists/ProtectHandlers.h"
#include "locker/mainwindow/ControlFont.h"
#include "locker/mainwindow/MainWin.h"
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

searchwin::searchwin() : platform::Window(finderDesign()) {
  // A sheet: the main window under it takes no input until it closes.
  setWindowModality(Qt::WindowModal);

  AppList = new platform::ListBox(*this, QStringLiteral("AppList"), Rect{20, 14, 360, 165}, 5);
  AppList->SetColumnWidths(QStringLiteral("120,40,100,100,0"));
  AppList->SetHasHeading(true);
  AppList->SetHeadings({QStringLiteral("Application"), QStringLiteral("Lock"),
                        QStringLiteral("Parent"), QStringLiteral("Volume"), QString()});
  setControlFont(*AppList, kTextSize);

  EditField1 = new platform::EditField(*this, QStringLiteral("EditField1"), Rect{20, 189, 268, 36},
                                       QString(), platform::EditField::Lines::Multi);
  EditField1->SetReadOnly(true);
  EditField1->SetBorder(false);
  EditField1->SetAlignment(platform::TextAlign::Center);
  EditField1->SetTextColor(Qt::black);
  setControlFont(*EditField1, kTextSize);

  PBSelectAll = new platform::PushButton(*this, QStringLiteral("PBSelectAll"),
                                         Rect{302, 191, 80, 20}, kSelectAll);

  ProgressWheel1 =
      new platform::ProgressBar(*this, QStringLiteral("ProgressWheel1"), Rect{20, 240, 16, 16});
  ProgressWheel1->SetMaximum(0);
  ProgressWheel1->SetVisible(false);

  ProgressBar1 =
      new platform::ProgressBar(*this, QStringLiteral("ProgressBar1"), Rect{48, 238, 240, 20});
  ProgressBar1->SetMaximum(100);
  ProgressBar1->SetValue(0);

  PBClose =
      new platform::PushButton(*this, QStringLiteral("PBClose"), Rect{300, 236, 80, 20}, "Close");
  PBClose->SetDefault(true);

  Thread1.SetPeriod(1);
  Thread1.Action = [this] { Thread1_Step(); };
  PBSelectAll->Action = [this] { PBSelectAll_Action(); };
  PBClose->Action = [this] { PBClose_Action(); };
  Open = [this] { Open_Event(); };
}

searchwin::~searchwin() = default;

void searchwin::Open_Event() {
  const MainWin& main = MainWin::instance();
  SetLeft(main.Left() + kOffsetFromMainWin);
  SetTop(main.Top() + kOffsetFromMainWin);
  Thread1_Run();
}

// Ticks or clears every "Lock" check box; rows without one keep their state.
void searchwin::PBSelectAll_Action() {
  const bool select = PBSelectAll->Caption() == kSelectAll;
  if (!select && PBSelectAll->Caption() != kDeselect) return;
  for (int row = 0; row < AppList->ListCount(); ++row) {
    if (AppList->CellType(row, kLockColumn) == platform::ListBox::CellKind::CheckBox) {
      AppList->SetCellCheck(row, kLockColumn, select);
    }
  }
  PBSelectAll->SetCaption(select ? kDeselect : kSelectAll);
}

platform::Picture searchwin::GetIcon(const platform::DesktopEntry& file) {
  return desktopEntryIcon(file.filename);
}

namespace {

void PBApplist_Action(MainWin& win) { searchwin::instance().ShowWithin(win); }

}  // namespace

void bindFinder(MainWin& win) {
  win.PBApplist->Action = [&win] { PBApplist_Action(win); };
}

}  // namespace locker
