#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace locker {

// Tells when the user acts on a window: a key, a mouse button, the wheel or
// the pointer moving over it or over a window kept above it (its password
// sheets and messages), whichever of their controls takes the event.
class WindowActivity : public QObject {
 public:
  WindowActivity(QWidget& window, std::function<void()> onActivity);
  ~WindowActivity() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool belongs(const QObject* watched) const;

  QPointer<QWidget> window_;
  std::function<void()> onActivity_;
};

}  // namespace locker
