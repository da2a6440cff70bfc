#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Picture.h"
#include "platform/ui/TextAlign.h"

#include <QPersistentModelIndex>
#include <QStringList>
#include <QTreeWidget>

#include <vector>

namespace platform {

// A list of rows of text cells, with optional heading, check-box cells and editable
// cells. Rows and columns count from 0; a row or column outside the list throws
// OutOfBoundsException. Change is raised for every change of the selection, by the
// user or by code. CellAction is raised when the user ticks or clears a check-box
// cell and when the user ends editing a cell.
class ListBox : public QTreeWidget, public Control {
 public:
  enum class CellKind { Default, Normal, CheckBox, TextField };
  enum class SortDirection { Descending = -1, Ascending = 1 };

  ListBox(Container& container, const QString& name, Rect frame, int columnCount = 1);
  ~ListBox() override;

  // Columns.
  int ColumnCount() const { return columnCount(); }
  void SetColumnCount(int count);
  // Widths like "90,90,90,*": points, "N%" of the list's width, or "*" (or "N*") for
  // a share of what is left; columns not named take an equal share of the rest.
  QString ColumnWidths() const { return widths_; }
  void SetColumnWidths(const QString& widths);
  bool HasHeading() const;
  void SetHasHeading(bool shown);
  QString Heading(int column) const;
  void SetHeading(int column, const QString& text);
  void SetHeadings(const QStringList& texts);
  void SetColumnAlignment(int column, TextAlign align);
  void SetColumnType(int column, CellKind kind);

  // Rows.
  void AddRow(const QString& firstCell);
  void AddRow(const QStringList& cells);
  void InsertRow(int row, const QStringList& cells);
  void RemoveRow(int row);
  void DeleteAllRows();
  int ListCount() const { return topLevelItemCount(); }
  // The row most recently added or inserted, -1 before any.
  int LastIndex() const { return lastIndex_; }

  // Cells.
  QString Cell(int row, int column) const;
  void SetCell(int row, int column, const QString& text);
  // A cell's check state; kept also while the cell shows no check box.
  bool CellCheck(int row, int column) const;
  void SetCellCheck(int row, int column, bool checked);
  // A cell's own kind; Default follows its column's kind.
  CellKind CellType(int row, int column) const;
  void SetCellType(int row, int column, CellKind kind);
  void SetRowPicture(int row, const Picture& picture);
  // Opens a cell for editing, whatever its kind.
  void EditCell(int row, int column);

  // Selection.
  int ListIndex() const;  // the first selected row, -1 for none
  void SetListIndex(int row);
  bool Selected(int row) const;
  QString Text() const;  // the first cell of the selected row, empty when none
  bool MultipleSelection() const;

  // Sorting by the text of SortedColumn, compared character by character.
  int SortedColumn() const { return sortedColumn_; }
  void SetSortedColumn(int column) { sortedColumn_ = column; }
  SortDirection ColumnSortDirection(int column) const;
  void SetColumnSortDirection(int column, SortDirection direction);
  void Sort();
  // As a click on the heading of `column`: HeaderPressed, then (unless it returned
  // true) the list sorts by that column.
  void PressHeader(int column);

  void SetScrollPosition(int row);
  // The row under a point in the list's own coordinates, -1 for none.
  int RowFromXY(int x, int y) const;

  Event<void()> Change;
  Event<bool(int row, int column, int x, int y)> CellClick;  // x, y within the cell
  Event<void(int row, int column)> CellAction;
  Event<bool(int row, int column, int key, QString text)> CellKeyDown;
  Event<void(int row, int column)> CellTextChange;
  Event<void()> DoubleClick;
  Event<bool(int key, QString text)> KeyDown;
  Event<bool(int x, int y)> MouseDown;  // x, y in the list's coordinates
  Event<void(int x, int y)> MouseMove;
  Event<bool(int column)> HeaderPressed;

 protected:
  void boundsChanged() override { applyColumnWidths(); }
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  class Row;
  class Delegate;
  friend class Row;
  friend class Delegate;

  Row* rowAt(int row) const;
  void checkColumn(int column) const;
  CellKind effectiveKind(const Row& row, int column) const;
  void sortBy(int column, bool toggleDirection);
  void applyColumnWidths();
  QPoint toList(QPoint viewportPoint) const;

  QString widths_;
  std::vector<TextAlign> alignments_;
  std::vector<CellKind> columnKinds_;
  std::vector<SortDirection> directions_;
  int sortedColumn_ = -1;
  int lastIndex_ = -1;
  QPersistentModelIndex editing_;
};

}  // namespace platform
