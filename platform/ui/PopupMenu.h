#pragma once

#include "platform/ui/Control.h"

#include <QComboBox>

namespace platform {

// A pop-up menu of text rows, counted from 0; a row outside the menu throws
// OutOfBoundsException. Adding rows selects nothing; Change is raised for every
// change of ListIndex, by the user or by code (also to -1 when the rows go).
class PopupMenu : public QComboBox, public Control {
 public:
  PopupMenu(Container& container, const QString& name, Rect frame);

  void AddRow(const QString& text);
  void AddRows(const QStringList& texts);
  void InsertRow(int row, const QString& text);
  void RemoveRow(int row);
  void RemoveAllRows();
  int ListCount() const { return count(); }
  QString List(int row) const;

  // The selected row, -1 for none.
  int ListIndex() const { return currentIndex(); }
  void SetListIndex(int row);
  // The selected row's text, empty when none is selected.
  QString Text() const { return currentText(); }

  Event<void()> Change;

 private:
  void keepSelection(int before);
  void checkRow(int row) const;
};

}  // namespace platform
