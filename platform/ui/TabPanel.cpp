#include "platform/ui/TabPanel.h"

#include "platform/core/Errors.h"

#include <QFrame>
#include <QMouseEvent>
#include <QTabBar>

#include <algorithm>

namespace platform {

// A page covers the whole panel, so its controls keep the panel's origin; the
// tab bar stays above the pages.
class TabPanel::PageArea : public Container {
 public:
  PageArea(TabPanel& owner) : owner_(owner), widget_(new QWidget(&owner)) {}

  QWidget* containerWidget() override { return widget_; }
  Window& containerWindow() override { return owner_.ownerWindow(); }

 private:
  TabPanel& owner_;
  QWidget* widget_;
};

TabPanel::TabPanel(Container& container, const QString& name, Rect frame,
                   const QStringList& captions)
    : QWidget(container.containerWidget()),
      Control(this, container, name, frame),
      bar_(new QTabBar(this)),
      frame_(new QFrame(this)) {
  frame_->setFrameShape(QFrame::StyledPanel);
  bar_->setExpanding(false);
  for (const QString& caption : captions) AppendPage(caption);
  connect(bar_, &QTabBar::currentChanged, this, [this] {
    showSelectedPage();
    Change();
  });
  showSelectedPage();
}

TabPanel::~TabPanel() {
  bar_->blockSignals(true);  // its tabs go after this object's events
}

Container& TabPanel::Page(int index) {
  if (index < 0 || index >= PageCount()) throw OutOfBoundsException();
  return *pages_[static_cast<size_t>(index)];
}

QString TabPanel::Caption(int index) const { return bar_->tabText(index); }
void TabPanel::SetCaption(int index, const QString& caption) { bar_->setTabText(index, caption); }

void TabPanel::AppendPage(const QString& caption) {
  pages_.push_back(std::make_unique<PageArea>(*this));
  {
    // The first tab selects itself; that is the panel's initial state, not a change.
    const QSignalBlocker quiet(bar_);
    bar_->addTab(caption);
  }
  layoutParts();
  showSelectedPage();
}

int TabPanel::Value() const { return bar_->currentIndex(); }
void TabPanel::SetValue(int index) { bar_->setCurrentIndex(index); }

void TabPanel::showSelectedPage() {
  const int selected = bar_->currentIndex();
  for (int i = 0; i < PageCount(); ++i)
    pages_[static_cast<size_t>(i)]->containerWidget()->setVisible(i == selected);
}

void TabPanel::layoutParts() {
  const int barHeight = bar_->sizeHint().height();
  const int barWidth = std::min(bar_->sizeHint().width(), width());
  bar_->setGeometry((width() - barWidth) / 2, 0, barWidth, barHeight);
  frame_->setGeometry(0, barHeight / 2, width(), height() - barHeight / 2);
  frame_->lower();
  for (auto& page : pages_) page->containerWidget()->setGeometry(0, 0, width(), height());
  bar_->raise();
}

void TabPanel::mousePressEvent(QMouseEvent* event) { event->accept(); }

}  // namespace platform
