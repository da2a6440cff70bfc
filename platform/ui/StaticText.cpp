#include "platform/ui/StaticText.h"

#include <QMouseEvent>

namespace platform {

StaticText::StaticText(Container& container, const QString& name, Rect frame, const QString& text)
    : QLabel(container.containerWidget()), Control(this, container, name, frame) {
  setTextFormat(Qt::PlainText);
  setText(text);
  applyAlignment();
}

void StaticText::SetTextColor(const QColor& color) {
  QPalette colors = palette();
  colors.setColor(QPalette::WindowText, color);
  setPalette(colors);
}

void StaticText::SetAlignment(TextAlign align) {
  align_ = align;
  applyAlignment();
}

void StaticText::SetMultiline(bool multiline) {
  setWordWrap(multiline);
  applyAlignment();
}

void StaticText::applyAlignment() {
  setAlignment(horizontalAlignment(align_) | (wordWrap() ? Qt::AlignTop : Qt::AlignVCenter));
}

void StaticText::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  MouseDown(at.x(), at.y());
  event->accept();
}

}  // namespace platform
