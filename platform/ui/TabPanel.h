#pragma once

#include "platform/ui/Control.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QFrame;
class QTabBar;

namespace platform {

// Tabbed pages. A control placed on Page(i) shows only while page i is the
// selected one; like every control it is positioned in window coordinates.
// Change is raised for every change of Value, by the user or by code; a handler
// may set Value back (a password gate does).
class TabPanel : public QWidget, public Control {
 public:
  TabPanel(Container& container, const QString& name, Rect frame, const QStringList& captions);
  ~TabPanel() override;

  int PageCount() const { return static_cast<int>(pages_.size()); }
  // The container for the controls of page `index` (from 0).
  Container& Page(int index);
  QString Caption(int index) const;
  void SetCaption(int index, const QString& caption);
  void AppendPage(const QString& caption);

  // The selected page, from 0.
  int Value() const;
  void SetValue(int index);

  Event<void()> Change;

 protected:
  void boundsChanged() override { layoutParts(); }
  void mousePressEvent(QMouseEvent* event) override;

 private:
  class PageArea;

  void layoutParts();
  void showSelectedPage();

  QTabBar* bar_;
  QFrame* frame_;
  std::vector<std::unique_ptr<PageArea>> pages_;
};

}  // namespace platform
