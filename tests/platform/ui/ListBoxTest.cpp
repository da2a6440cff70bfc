#include "UiTest.h"

#include "platform/core/Errors.h"
#include "platform/ui/ListBox.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>

using namespace platform;
using platform::testing::pumpUntil;
using Kind = platform::ListBox::CellKind;

namespace {

class ListWin : public Window {
 public:
  ListWin() : Window({.title = "Lists", .width = 420, .height = 420}) {
    AppList.Change = [this] { events.push_back("Change " + QString::number(AppList.ListIndex())); };
    AppList.CellAction = [this](int row, int column) {
      events.push_back(QStringLiteral("CellAction %1,%2").arg(row).arg(column));
    };
    AppList.HeaderPressed = [this](int column) {
      events.push_back("Header " + QString::number(column));
      return keepOrder;
    };
  }
  ListBox AppList{*this, "AppList", {30, 50, 360, 200}, 2};
  QStringList events;
  bool keepOrder = false;

  QStringList column(int index) const {
    QStringList cells;
    for (int row = 0; row < AppList.ListCount(); ++row) cells.push_back(AppList.Cell(row, index));
    return cells;
  }
};

class Lists : public UiTest {
 protected:
  ListWin& win = openWindow<ListWin>();
  ListBox& list = win.AppList;
};

TEST_F(Lists, RowsAndCellsByIndexWithOutOfBoundsForTheRest) {
  list.AddRow("Safari");
  list.AddRow(QStringList{"Mail", "x"});
  EXPECT_EQ(list.LastIndex(), 1);
  list.InsertRow(0, {"Terminal"});
  EXPECT_EQ(list.LastIndex(), 0);
  list.SetCell(2, 1, "y");
  EXPECT_EQ(win.column(0), QStringList({"Terminal", "Safari", "Mail"}));
  EXPECT_EQ(win.column(1), QStringList({"", "", "y"}));
  list.RemoveRow(1);
  EXPECT_EQ(win.column(0), QStringList({"Terminal", "Mail"}));
  EXPECT_THROW(list.Cell(2, 0), OutOfBoundsException);
  EXPECT_THROW(list.Cell(0, 2), OutOfBoundsException);
  EXPECT_THROW(list.RemoveRow(-1), OutOfBoundsException);
  list.DeleteAllRows();
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(list.LastIndex(), -1);
}

TEST_F(Lists, CheckBoxCellsShowTheirStateAndOtherCellsKeepItUnseen) {
  list.SetColumnType(1, Kind::CheckBox);
  list.AddRow(QStringList{"Safari"});
  list.AddRow(QStringList{"Terminal"});
  list.SetCellCheck(0, 1, true);
  list.SetCellType(1, 1, Kind::Normal);  // a protected row shows no box
  list.SetCellCheck(1, 1, true);
  const auto state = [&](int row, int column) {
    return list.model()->index(row, column).data(Qt::CheckStateRole);
  };
  EXPECT_EQ(state(0, 1).toInt(), Qt::Checked);
  EXPECT_FALSE(state(1, 1).isValid());
  EXPECT_TRUE(list.CellCheck(1, 1));
  EXPECT_FALSE(state(0, 0).isValid());
  list.SetCellType(1, 1, Kind::Default);  // back to its column's kind
  EXPECT_EQ(state(1, 1).toInt(), Qt::Checked);
  EXPECT_TRUE(win.events.isEmpty());  // code raised no CellAction
}

TEST_F(Lists, TheUsersTickRaisesCellAction) {
  list.SetColumnType(1, Kind::CheckBox);
  list.AddRow(QStringList{"Safari"});
  // What the view's delegate does for a click on the box.
  list.model()->setData(list.model()->index(0, 1), Qt::Checked, Qt::CheckStateRole);
  EXPECT_TRUE(list.CellCheck(0, 1));
  EXPECT_EQ(win.events, QStringList({"CellAction 0,1"}));
}

TEST_F(Lists, PressHeaderSortsByTextCharacterByCharacterUnlessTheHandlerTakesIt) {
  for (const char* name : {"Safari", "mail", "Activity Monitor", "Mail"}) list.AddRow(name);
  win.keepOrder = true;
  list.PressHeader(0);
  EXPECT_EQ(win.column(0), QStringList({"Safari", "mail", "Activity Monitor", "Mail"}));
  win.keepOrder = false;
  list.PressHeader(0);
  list.PressHeader(0);  // from code the direction stays
  EXPECT_EQ(win.column(0), QStringList({"Activity Monitor", "Mail", "Safari", "mail"}));
  EXPECT_EQ(win.events, QStringList({"Header 0", "Header 0", "Header 0"}));
  EXPECT_EQ(list.SortedColumn(), 0);
}

TEST_F(Lists, ClickingTheSortedHeadingReversesTheOrder) {
  list.SetHasHeading(true);
  list.SetHeadings({"Name", "Lock"});
  for (const char* name : {"b", "c", "a"}) list.AddRow(name);
  emit list.header()->sectionClicked(0);
  EXPECT_EQ(win.column(0), QStringList({"a", "b", "c"}));
  emit list.header()->sectionClicked(0);
  EXPECT_EQ(win.column(0), QStringList({"c", "b", "a"}));
  EXPECT_EQ(list.ColumnSortDirection(0), ListBox::SortDirection::Descending);
  EXPECT_EQ(list.Heading(1), "Lock");
}

TEST_F(Lists, SortKeepsRowsTogetherAndFollowsTheColumnsDirection) {
  list.AddRow(QStringList{"1", "0010.00"});
  list.AddRow(QStringList{"2", "0002.50"});
  list.AddRow(QStringList{"3", "0100.00"});
  list.SetSortedColumn(1);
  list.SetColumnSortDirection(1, ListBox::SortDirection::Ascending);
  list.Sort();
  EXPECT_EQ(win.column(0), QStringList({"2", "1", "3"}));
}

TEST_F(Lists, SelectionFromCodeRaisesChange) {
  list.AddRow("Safari");
  list.AddRow("Mail");
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.Text(), "");
  list.SetListIndex(1);
  list.SetListIndex(1);
  EXPECT_EQ(list.Text(), "Mail");
  EXPECT_TRUE(list.Selected(1));
  list.SetListIndex(-1);
  EXPECT_EQ(win.events, QStringList({"Change 1", "Change -1"}));
}

TEST_F(Lists, ColumnWidthsGiveTheStarColumnWhatIsLeft) {
  ListBox log(win, "LogList", {30, 50, 360, 80}, 4);
  log.SetColumnWidths("90,90,90,*");
  const int inner = 360 - 2 * log.frameWidth();
  EXPECT_EQ(log.columnWidth(0), 90);
  EXPECT_EQ(log.columnWidth(3), inner - 270);
  log.SetColumnWidths("50%,*");
  EXPECT_EQ(log.columnWidth(0), inner / 2);
  EXPECT_EQ(log.columnWidth(1) + log.columnWidth(2) + log.columnWidth(3), inner - inner / 2);
}

TEST_F(Lists, RowFromXYAndCellClickFollowThePointer) {
  for (const char* name : {"Safari", "Mail"}) list.AddRow(name);
  const QRect second = list.visualItemRect(list.topLevelItem(1));
  const QPoint inList = list.viewport()->mapTo(&list, second.center());
  EXPECT_EQ(list.RowFromXY(inList.x(), inList.y()), 1);
  EXPECT_EQ(list.RowFromXY(inList.x(), list.height() - 3), -1);

  std::vector<int> clicked;
  bool take = true;
  list.CellClick = [&](int row, int column, int, int) {
    clicked.insert(clicked.end(), {row, column});
    return take;
  };
  const auto press = [&] {
    QMouseEvent event(QEvent::MouseButtonPress, second.center(),
                      list.viewport()->mapToGlobal(second.center()), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &event);
  };
  press();
  EXPECT_EQ(list.ListIndex(), -1);  // the handler took the click
  take = false;
  press();
  EXPECT_EQ(list.ListIndex(), 1);
  EXPECT_EQ(clicked, std::vector<int>({1, 0, 1, 0}));
}

TEST_F(Lists, EditingACellReportsItsKeysAndEndsInCellAction) {
  list.SetColumnType(1, Kind::TextField);
  list.AddRow(QStringList{"1", "0001.00"});
  QStringList keys;
  list.CellKeyDown = [&](int row, int column, int, const QString& text) {
    keys.push_back(QStringLiteral("%1,%2 %3").arg(row).arg(column).arg(text));
    return text == "x";
  };
  list.EditCell(0, 1);
  QLineEdit* editor = nullptr;
  ASSERT_TRUE(pumpUntil([&] { return (editor = list.viewport()->findChild<QLineEdit*>()); }));
  editor->selectAll();
  for (const char* key : {"2", "x", "5"}) pressKey(editor, Qt::Key_unknown, key);
  pressKey(editor, Qt::Key_Return, "\r");
  ASSERT_TRUE(pumpUntil([&] { return win.events.contains("CellAction 0,1"); }));
  EXPECT_EQ(list.Cell(0, 1), "25");
  EXPECT_EQ(keys, QStringList({"0,1 2", "0,1 x", "0,1 5", "0,1 \r"}));
}

}  // namespace
