#include "platform/ui/ListBox.h"

#include "platform/core/Errors.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace platform {

// A row keeps each cell's check state and kind; the check box shows only in
// cells whose kind is CheckBox.
class ListBox::Row : public QTreeWidgetItem {
 public:
  explicit Row(ListBox& owner) : QTreeWidgetItem(QTreeWidgetItem::UserType), owner_(owner) {
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable |
             Qt::ItemIsUserCheckable);
  }

  QVariant data(int column, int role) const override {
    if (role == Qt::CheckStateRole) {
      if (owner_.effectiveKind(*this, column) != CellKind::CheckBox) return {};
      return checked(column) ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::TextAlignmentRole) {
      const auto index = static_cast<size_t>(column);
      const TextAlign align =
          index < owner_.alignments_.size() ? owner_.alignments_[index] : TextAlign::Left;
      return static_cast<int>(horizontalAlignment(align) | Qt::AlignVCenter);
    }
    return QTreeWidgetItem::data(column, role);
  }

  void setData(int column, int role, const QVariant& value) override {
    if (role != Qt::CheckStateRole) {
      QTreeWidgetItem::setData(column, role, value);
      return;
    }
    // Only the view sets a check state: the user ticked or cleared the box.
    setChecked(column, value.toInt() == Qt::Checked);
    owner_.CellAction(owner_.indexOfTopLevelItem(this), column);
  }

  bool checked(int column) const {
    const auto index = static_cast<size_t>(column);
    return index < checks_.size() && checks_[index];
  }

  void setChecked(int column, bool on) {
    const auto index = static_cast<size_t>(column);
    if (index >= checks_.size()) checks_.resize(index + 1, false);
    checks_[index] = on;
    emitDataChanged();
  }

  CellKind kind(int column) const {
    const auto index = static_cast<size_t>(column);
    return index < kinds_.size() ? kinds_[index] : CellKind::Default;
  }

  void setKind(int column, CellKind kind) {
    const auto index = static_cast<size_t>(column);
    if (index >= kinds_.size()) kinds_.resize(index + 1, CellKind::Default);
    kinds_[index] = kind;
    emitDataChanged();
  }

 private:
  ListBox& owner_;
  std::vector<bool> checks_;
  std::vector<CellKind> kinds_;
};

// Passes the keys and text changes of a cell being edited to the list's events.
class ListBox::Delegate : public QStyledItemDelegate {
 public:
  explicit Delegate(ListBox& owner) : QStyledItemDelegate(&owner), owner_(owner) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    owner_.editing_ = index;
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      const int row = index.row();
      const int column = index.column();
      ListBox& owner = owner_;
      connect(line, &QLineEdit::textEdited, line,
              [&owner, row, column] { owner.CellTextChange(row, column); });
    }
    return editor;
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && owner_.editing_.isValid()) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (owner_.CellKeyDown(owner_.editing_.row(), owner_.editing_.column(), key->key(),
                             key->text()))
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

  // A cell too narrow for its text shows it cut short: its tooltip holds it whole.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event != nullptr && event->type() == QEvent::ToolTip && index.isValid() &&
        !index.data(Qt::ToolTipRole).isValid()) {
      const QString text = index.data(Qt::DisplayRole).toString();
      if (!text.isEmpty() && sizeHint(option, index).width() > option.rect.width()) {
        QToolTip::showText(event->globalPos(), text, view, option.rect);
        return true;
      }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  }

 private:
  ListBox& owner_;
};

ListBox::ListBox(Container& container, const QString& name, Rect frame, int columnCount)
    : QTreeWidget(container.containerWidget()), Control(this, container, name, frame) {
  setItemDelegate(new Delegate(*this));
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHeaderHidden(true);
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(QHeaderView::Fixed);
  header()->setSectionsClickable(true);
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  SetColumnCount(columnCount);
  connect(header(), &QHeaderView::sectionClicked, this,
          [this](int column) { sortBy(column, true); });
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { Change(); });
  connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { DoubleClick(); });
}

ListBox::~ListBox() {
  // The rows read this object's columns; they go while it is whole, unheard.
  blockSignals(true);
  clear();
}

void ListBox::SetColumnCount(int count) {
  setColumnCount(std::max(1, count));
  const auto columns = static_cast<size_t>(columnCount());
  alignments_.resize(columns, TextAlign::Left);
  columnKinds_.resize(columns, CellKind::Default);
  directions_.resize(columns, SortDirection::Ascending);
  applyColumnWidths();
}

void ListBox::SetColumnWidths(const QString& widths) {
  widths_ = widths;
  applyColumnWidths();
}

void ListBox::applyColumnWidths() {
  const int columns = columnCount();
  const double total = std::max(0, width() - 2 * frameWidth());
  const QStringList given = widths_.split(QLatin1Char(','));
  std::vector<double> fixed(static_cast<size_t>(columns), -1.0);
  std::vector<double> shares(static_cast<size_t>(columns), 0.0);
  double used = 0.0;
  double shareSum = 0.0;
  for (int i = 0; i < columns; ++i) {
    const auto at = static_cast<size_t>(i);
    QString part = i < given.size() ? given[i].trimmed() : QString();
    if (part.isEmpty()) part = QStringLiteral("*");
    if (part.endsWith(QLatin1Char('%'))) {
      fixed[at] = total * part.chopped(1).toDouble() / 100.0;
    } else if (part.endsWith(QLatin1Char('*'))) {
      const QString weight = part.chopped(1);
      shares[at] = weight.isEmpty() ? 1.0 : weight.toDouble();
    } else {
      fixed[at] = part.toDouble();
    }
    if (fixed[at] >= 0) used += fixed[at];
    shareSum += shares[at];
  }
  // Edges are rounded, not widths, so the columns fill the list exactly.
  const double left = std::max(0.0, total - used);
  double edge = 0.0;
  for (int i = 0; i < columns; ++i) {
    const auto at = static_cast<size_t>(i);
    const double share = shareSum > 0 ? left * shares[at] / shareSum : 0.0;
    const double next = edge + (fixed[at] >= 0 ? fixed[at] : share);
    setColumnWidth(i, static_cast<int>(std::lround(next) - std::lround(edge)));
    edge = next;
  }
}

bool ListBox::HasHeading() const { return !isHeaderHidden(); }

void ListBox::SetHasHeading(bool shown) {
  setHeaderHidden(!shown);
  header()->setSortIndicatorShown(shown);
}

QString ListBox::Heading(int column) const {
  checkColumn(column);
  return headerItem()->text(column);
}

void ListBox::SetHeading(int column, const QString& text) {
  checkColumn(column);
  headerItem()->setText(column, text);
}

void ListBox::SetHeadings(const QStringList& texts) {
  for (int i = 0; i < texts.size() && i < columnCount(); ++i) SetHeading(i, texts[i]);
}

void ListBox::SetColumnAlignment(int column, TextAlign align) {
  checkColumn(column);
  alignments_[static_cast<size_t>(column)] = align;
  viewport()->update();
}

void ListBox::SetColumnType(int column, CellKind kind) {
  checkColumn(column);
  columnKinds_[static_cast<size_t>(column)] = kind;
  viewport()->update();
}

ListBox::CellKind ListBox::effectiveKind(const Row& row, int column) const {
  const CellKind own = row.kind(column);
  if (own != CellKind::Default) return own;
  const auto index = static_cast<size_t>(column);
  const CellKind inherited = index < columnKinds_.size() ? columnKinds_[index] : CellKind::Default;
  return inherited == CellKind::Default ? CellKind::Normal : inherited;
}

void ListBox::AddRow(const QString& firstCell) { AddRow(QStringList{firstCell}); }

void ListBox::AddRow(const QStringList& cells) { InsertRow(ListCount(), cells); }

void ListBox::InsertRow(int row, const QStringList& cells) {
  if (row < 0 || row > ListCount()) throw OutOfBoundsException();
  auto* item = new Row(*this);
  for (int column = 0; column < cells.size(); ++column) item->setText(column, cells[column]);
  insertTopLevelItem(row, item);
  lastIndex_ = row;
}

void ListBox::RemoveRow(int row) { delete rowAt(row); }

void ListBox::DeleteAllRows() {
  clear();
  lastIndex_ = -1;
}

QString ListBox::Cell(int row, int column) const {
  checkColumn(column);
  return rowAt(row)->text(column);
}

void ListBox::SetCell(int row, int column, const QString& text) {
  checkColumn(column);
  rowAt(row)->setText(column, text);
}

bool ListBox::CellCheck(int row, int column) const {
  checkColumn(column);
  return rowAt(row)->checked(column);
}

void ListBox::SetCellCheck(int row, int column, bool checked) {
  checkColumn(column);
  rowAt(row)->setChecked(column, checked);
}

ListBox::CellKind ListBox::CellType(int row, int column) const {
  checkColumn(column);
  return rowAt(row)->kind(column);
}

void ListBox::SetCellType(int row, int column, CellKind kind) {
  checkColumn(column);
  rowAt(row)->setKind(column, kind);
}

void ListBox::SetRowPicture(int row, const Picture& picture) {
  rowAt(row)->setIcon(0, picture.IsNull() ? QIcon() : QIcon(picture.pixmap()));
}

void ListBox::EditCell(int row, int column) {
  checkColumn(column);
  editItem(rowAt(row), column);
}

int ListBox::ListIndex() const {
  for (int row = 0; row < ListCount(); ++row) {
    if (topLevelItem(row)->isSelected()) return row;
  }
  return -1;
}

void ListBox::SetListIndex(int row) {
  if (row == -1) {
    clearSelection();
    return;
  }
  Row* item = rowAt(row);
  if (MultipleSelection()) clearSelection();
  setCurrentItem(item);
  item->setSelected(true);
}

bool ListBox::Selected(int row) const { return rowAt(row)->isSelected(); }
QString ListBox::Text() const {
  const int row = ListIndex();
  return row < 0 ? QString() : topLevelItem(row)->text(0);
}

bool ListBox::MultipleSelection() const {
  return selectionMode() == QAbstractItemView::ExtendedSelection;
}

ListBox::SortDirection ListBox::ColumnSortDirection(int column) const {
  checkColumn(column);
  return directions_[static_cast<size_t>(column)];
}

void ListBox::SetColumnSortDirection(int column, SortDirection direction) {
  checkColumn(column);
  directions_[static_cast<size_t>(column)] = direction;
}

void ListBox::Sort() {
  if (sortedColumn_ < 0 || sortedColumn_ >= columnCount()) return;
  const bool ascending =
      directions_[static_cast<size_t>(sortedColumn_)] == SortDirection::Ascending;
  sortItems(sortedColumn_, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void ListBox::PressHeader(int column) { sortBy(column, false); }

// A click on the heading of the sorted column reverses its direction; a press from
// code keeps it.
void ListBox::sortBy(int column, bool toggleDirection) {
  checkColumn(column);
  if (HeaderPressed(column)) return;
  auto& direction = directions_[static_cast<size_t>(column)];
  if (toggleDirection && column == sortedColumn_)
    direction = direction == SortDirection::Ascending ? SortDirection::Descending
                                                      : SortDirection::Ascending;
  sortedColumn_ = column;
  Sort();
}

void ListBox::SetScrollPosition(int row) {
  if (row >= 0 && row < ListCount())
    scrollToItem(topLevelItem(row), QAbstractItemView::PositionAtTop);
}

int ListBox::RowFromXY(int x, int y) const {
  QTreeWidgetItem* item = itemAt(viewport()->mapFrom(this, QPoint(x, y)));
  return item ? indexOfTopLevelItem(item) : -1;
}

ListBox::Row* ListBox::rowAt(int row) const {
  if (row < 0 || row >= ListCount()) throw OutOfBoundsException();
  return static_cast<Row*>(topLevelItem(row));
}

void ListBox::checkColumn(int column) const {
  if (column < 0 || column >= columnCount()) throw OutOfBoundsException();
}

QPoint ListBox::toList(QPoint viewportPoint) const {
  return viewport()->mapTo(this, viewportPoint);
}

void ListBox::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const QPoint inList = toList(at);
  if (MouseDown(inList.x(), inList.y())) {
    event->accept();
    return;
  }
  const QPersistentModelIndex clicked(indexAt(at));
  if (clicked.isValid()) {
    const QRect cell = visualRect(clicked);
    if (CellClick(clicked.row(), clicked.column(), at.x() - cell.x(), at.y() - cell.y())) {
      event->accept();
      return;
    }
  }
  QTreeWidget::mousePressEvent(event);
  // An editable cell opens for editing at a click, as the class library's lists do.
  if (clicked.isValid() && event->button() == Qt::LeftButton) {
    const auto* row = static_cast<const Row*>(topLevelItem(clicked.row()));
    if (row && effectiveKind(*row, clicked.column()) == CellKind::TextField)
      QTreeWidget::edit(clicked);
  }
}

void ListBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint inList = toList(event->position().toPoint());
  MouseMove(inList.x(), inList.y());
  QTreeWidget::mouseMoveEvent(event);
}

void ListBox::keyPressEvent(QKeyEvent* event) {
  if (KeyDown(event->key(), event->text())) {
    event->accept();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

void ListBox::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  const QPersistentModelIndex edited = editing_;
  editing_ = QPersistentModelIndex();
  QTreeWidget::closeEditor(editor, hint);
  if (edited.isValid()) CellAction(edited.row(), edited.column());
}

}  // namespace platform
