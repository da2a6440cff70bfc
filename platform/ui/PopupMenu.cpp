#include "platform/ui/PopupMenu.h"

#include "platform/core/Errors.h"

#include <QSignalBlocker>

namespace platform {

PopupMenu::PopupMenu(Container& container, const QString& name, Rect frame)
    : QComboBox(container.containerWidget()), Control(this, container, name, frame) {
  connect(this, &QComboBox::currentIndexChanged, this, [this] { Change(); });
}

void PopupMenu::AddRow(const QString& text) { InsertRow(count(), text); }

void PopupMenu::AddRows(const QStringList& texts) {
  for (const QString& text : texts) AddRow(text);
}

void PopupMenu::InsertRow(int row, const QString& text) {
  if (row != count()) checkRow(row);
  const int before = currentIndex();
  {
    // Qt selects the first row put into an empty menu; the class library does not.
    const QSignalBlocker quiet(this);
    insertItem(row, text);
  }
  keepSelection(before);
}

void PopupMenu::keepSelection(int before) {
  if (before == -1 && currentIndex() != -1) {
    const QSignalBlocker quiet(this);
    setCurrentIndex(-1);
  }
}

void PopupMenu::RemoveRow(int row) {
  checkRow(row);
  removeItem(row);
}

QString PopupMenu::List(int row) const {
  checkRow(row);
  return itemText(row);
}

void PopupMenu::SetListIndex(int row) {
  if (row != -1) checkRow(row);
  setCurrentIndex(row);
}

void PopupMenu::checkRow(int row) const {
  if (row < 0 || row >= count()) throw OutOfBoundsException();
}

void PopupMenu::RemoveAllRows() { clear(); }

}  // namespace platform
