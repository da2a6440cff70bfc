#include "platform/ui/Control.h"

#include "platform/ui/Window.h"

#include <QApplication>
#include <QWidget>

namespace platform {

Control::Control(QWidget* self, Container& container, const QString& name, Rect frame)
    : self_(self), window_(&container.containerWindow()), container_(&container), name_(name) {
  Q_ASSERT(self_->parentWidget() == container.containerWidget());
  self_->setObjectName(name);
  SetBounds(frame);
  // Shown explicitly so Visible() reads true before the window itself is shown.
  self_->setVisible(true);
  window_->registerControl(this);
}

Control::~Control() { window_->unregisterControl(this); }

int Control::Left() const { return self_->mapTo(window_->containerWidget(), QPoint()).x(); }
int Control::Top() const { return self_->mapTo(window_->containerWidget(), QPoint()).y(); }
int Control::Width() const { return self_->width(); }
int Control::Height() const { return self_->height(); }

void Control::SetLeft(int left) { SetBounds({left, Top(), Width(), Height()}); }
void Control::SetTop(int top) { SetBounds({Left(), top, Width(), Height()}); }
void Control::SetWidth(int width) {
  self_->resize(width, self_->height());
  boundsChanged();
}

void Control::SetHeight(int height) {
  self_->resize(self_->width(), height);
  boundsChanged();
}

void Control::SetBounds(Rect frame) {
  const QPoint origin = container_->originInWindow();
  self_->setGeometry(frame.left - origin.x(), frame.top - origin.y(), frame.width, frame.height);
  boundsChanged();
}

bool Control::Enabled() const { return !self_->testAttribute(Qt::WA_ForceDisabled); }
void Control::SetEnabled(bool enabled) { self_->setEnabled(enabled); }
bool Control::Visible() const { return !self_->isHidden(); }
void Control::SetVisible(bool visible) { self_->setVisible(visible); }

QString Control::HelpTag() const { return self_->toolTip(); }
void Control::SetHelpTag(const QString& text) { self_->setToolTip(text); }

namespace {

// Layouts are given in points of a 72-dpi screen, where a point is a pixel;
// sizing text in pixels keeps it inside the fixed frames at any screen density.
void setLayoutPoints(QFont& font, int points) { font.setPixelSize(points); }

}  // namespace

void Control::SetFont(const QString& family, int points, bool bold, bool italic, bool underline) {
  QFont font = self_->font();
  const bool systemFamily = family.isEmpty() || family == QLatin1String("System") ||
                            family == QLatin1String("SmallSystem");
  font.setFamily(systemFamily ? QApplication::font().family() : family);
  if (points > 0) setLayoutPoints(font, points);
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  self_->setFont(font);
}

void Control::SetTextSize(int points) {
  QFont font = self_->font();
  if (points > 0) {
    setLayoutPoints(font, points);
  } else {
    font.setPointSizeF(QApplication::font().pointSizeF());
  }
  self_->setFont(font);
}

void Control::SetBold(bool bold) {
  QFont font = self_->font();
  font.setBold(bold);
  self_->setFont(font);
}

void Control::SetFocus() { self_->setFocus(Qt::OtherFocusReason); }
bool Control::HasFocus() const { return self_->hasFocus(); }
void Control::Refresh() { self_->update(); }

}  // namespace platform
