#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/TextAlign.h"

#include <QColor>
#include <QLabel>

namespace platform {

// A label of plain text. It takes the clicks on it; MouseDown gets them in its
// own coordinates.
class StaticText : public QLabel, public Control {
 public:
  StaticText(Container& container, const QString& name, Rect frame, const QString& text = {});

  QString Text() const { return text(); }
  void SetText(const QString& text) { setText(text); }
  void SetTextColor(const QColor& color);
  TextAlign Alignment() const { return align_; }
  void SetAlignment(TextAlign align);
  bool Multiline() const { return wordWrap(); }
  void SetMultiline(bool multiline);

  Event<bool(int x, int y)> MouseDown;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void applyAlignment();

  TextAlign align_ = TextAlign::Left;
};

}  // namespace platform
