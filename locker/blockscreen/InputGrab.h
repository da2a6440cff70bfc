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

  // Lets go for its life, so a dialog over the window can be answered; tries
  // to take the grabs again afterwards.
  class Pause {
   public:
    explicit Pause(InputGrab& grab) : grab_(grab) { grab_.release(); }
    ~Pause() { grab_.take(); }
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;

   private:
    InputGrab& grab_;
  };

 private:
  QPointer<QWidget> window_;
  bool keyboard_ = false;
  bool pointer_ = false;
};

}  // namespace locker
