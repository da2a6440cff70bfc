#include "platform/ui/LayoutTabOrder.h"

#include <QAbstractButton>
#include <QAbstractItemView>

#include <algorithm>
#include <iterator>

namespace platform {
namespace {

bool insideList(const QWidget& widget, const QWidget& area) {
  for (const QWidget* up = widget.parentWidget(); up != nullptr && up != &area;
       up = up->parentWidget())
    if (qobject_cast<const QAbstractItemView*>(up) != nullptr) return true;
  return false;
}

bool isRadioButton(const QWidget& widget) {
  const auto* button = qobject_cast<const QAbstractButton*>(&widget);
  return button != nullptr && button->isCheckable() && button->autoExclusive();
}

// Of a set of radio buttons Tab stops at the chosen one only (the arrows
// move within the set), or at the first when none is chosen.
bool isRadioStop(const QAbstractButton& button) {
  if (button.isChecked()) return true;
  for (const QObject* sibling : button.parent()->children()) {
    const auto* other = qobject_cast<const QAbstractButton*>(sibling);
    if (other == nullptr || !isRadioButton(*other)) continue;
    if (other->isChecked()) return false;
  }
  for (const QObject* sibling : button.parent()->children()) {
    const auto* other = qobject_cast<const QAbstractButton*>(sibling);
    if (other != nullptr && isRadioButton(*other)) return other == &button;
  }
  return false;
}

bool isTabStop(const QWidget& widget, const QWidget& area) {
  if (isRadioButton(widget)) {
    // Qt moves the stop within the set only as the focus enters a button, not
    // when a choice is made from code or by a click that takes no focus.
    if (widget.focusPolicy() == Qt::NoFocus ||
        !isRadioStop(static_cast<const QAbstractButton&>(widget)))
      return false;
  } else if ((widget.focusPolicy() & Qt::TabFocus) != Qt::TabFocus) {
    return false;
  }
  if (widget.focusProxy() != nullptr || !widget.isEnabled()) return false;
  if (!widget.isVisibleTo(&area) || insideList(widget, area)) return false;
  // A control laid out beyond the window's edge (a group moved out of view)
  // cannot be seen, so it cannot be worked either.
  const QRect place(widget.mapTo(&area, QPoint(0, 0)), widget.size());
  return area.rect().contains(place.center());
}

struct Stop {
  QWidget* widget;
  QRect place;
};

}  // namespace

std::vector<QWidget*> tabStopsInLayoutOrder(const QWidget& area) {
  std::vector<Stop> stops;
  for (QWidget* widget : area.findChildren<QWidget*>()) {
    if (isTabStop(*widget, area))
      stops.push_back({widget, QRect(widget->mapTo(&area, QPoint(0, 0)), widget->size())});
  }
  std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
    return a.place.top() != b.place.top() ? a.place.top() < b.place.top()
                                          : a.place.left() < b.place.left();
  });
  std::vector<QWidget*> ordered;
  ordered.reserve(stops.size());
  for (auto row = stops.begin(); row != stops.end();) {
    const QRect& first = row->place;
    const auto rowEnd = std::find_if(row, stops.end(), [&first](const Stop& stop) {
      return stop.place.top() >= first.top() + first.height() / 2;
    });
    std::stable_sort(row, rowEnd,
                     [](const Stop& a, const Stop& b) { return a.place.left() < b.place.left(); });
    for (auto each = row; each != rowEnd; ++each) ordered.push_back(each->widget);
    row = rowEnd;
  }
  return ordered;
}

QWidget* nextTabStop(const QWidget& area, const QWidget* focused, bool forward) {
  const std::vector<QWidget*> stops = tabStopsInLayoutOrder(area);
  if (stops.empty()) return nullptr;
  // The stop that holds the focus, itself or as the control around it.
  auto at = stops.end();
  for (const QWidget* up = focused; up != nullptr && at == stops.end(); up = up->parentWidget())
    at = std::find(stops.begin(), stops.end(), up);
  if (at == stops.end()) return forward ? stops.front() : stops.back();
  const auto index = std::distance(stops.begin(), at);
  const auto count = static_cast<std::ptrdiff_t>(stops.size());
  return stops[static_cast<std::size_t>((index + (forward ? 1 : count - 1)) % count)];
}

}  // namespace platform
