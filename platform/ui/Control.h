#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Container.h"
#include "platform/ui/Rect.h"

#include <QString>

class QWidget;

namespace platform {

class Window;

// What every control has, mixed into a class that also derives from its Qt widget
// (`class PushButton : public QPushButton, public Control`). A control is created
// with its container, its name and its frame in window coordinates; it registers
// with its window under that name and is destroyed with its container.
class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  const QString& Name() const { return name_; }
  Window& ownerWindow() const { return *window_; }
  Container& container() const { return *container_; }
  QWidget* qtWidget() const { return self_; }

  // Frame in window coordinates.
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);
  void SetBounds(Rect frame);

  // The control's own states: a control inside a disabled group box or on a
  // hidden tab page keeps its own Enabled and Visible.
  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool Visible() const;
  void SetVisible(bool visible);

  QString HelpTag() const;
  void SetHelpTag(const QString& text);

  // family "System" or "" keeps the application's font family; points 0 keeps the size.
  void SetFont(const QString& family, int points = 0, bool bold = false, bool italic = false,
               bool underline = false);
  void SetTextSize(int points);
  void SetBold(bool bold);

  void SetFocus();
  bool HasFocus() const;
  void Refresh();

  // Raised once when the window opens, in creation order, before the window's Open.
  Event<void()> Open;

 protected:
  Control(QWidget* self, Container& container, const QString& name, Rect frame);
  // Called after the frame changed through this interface; never during construction
  // of the derived control, which lays itself out at the end of its constructor.
  virtual void boundsChanged() {}

 private:
  QWidget* self_;
  Window* window_;
  Container* container_;
  QString name_;
};

}  // namespace platform
