#pragma once

#include <QPointer>

class QWidget;

namespace locker {

// Holds the keyboard and the pointer for one of our windows while it is shown,
// so every key and click goes to it whatever has the focus. Another client may
// hold them (an open menu, a drag): the owner calls take() again until held().
// Released when it goes.
class InputGrab {
 public:
  explicit InputGrab(QWidget& window);
  ~InputGrab();
  InputGrab(const InputGrab&) = delete;
  InputGrab& operator=(const InputGrab&) = delete;

  // Takes whichever of the two grabs is not held yet, once the window is shown.
  void take();
  void release();
  bool held() const { return keyboard_ && pointer_; }
  // Gives the window the keyboard focus now, whoever took it since: a request
  // stamped with an older time, as Qt's are, would be ignored.
  void focus();

 private:
  QPointer<QWidget> window_;
  bool keyboard_ = false;
  bool pointer_ = false;
};

}  // namespace locker
