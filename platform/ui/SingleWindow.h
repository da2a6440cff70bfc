#pragma once

#include <QPointer>

namespace platform {

// The accessor of a window that exists at most once, named like its class:
//   class PrefsWin : public platform::Window, public platform::SingleWindow<PrefsWin>
//   PrefsWin::instance().ShowModal();
// The first use builds the window and runs its open sequence; once it has been
// closed the next use builds a new one. From the window's Open event on (not
// during its constructor) instance() already returns the window being built.
template <class T>
class SingleWindow {
 public:
  static T& instance() {
    QPointer<T>& current = slot();
    if (current.isNull() || current->IsClosed()) {
      auto* window = new T();
      current = window;
      window->runOpenSequence();
    }
    return *current;
  }

  static bool exists() {
    const QPointer<T>& current = slot();
    return !current.isNull() && !current->IsClosed();
  }

 protected:
  SingleWindow() = default;

 private:
  static QPointer<T>& slot() {
    static QPointer<T> current;
    return current;
  }
};

}  // namespace platform
