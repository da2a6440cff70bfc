#pragma once

#include <QObject>

namespace platform {

// Counts the message boxes, dialogs and modal windows waiting for the user's
// answer. Work that must not begin under one (a file a later start handed
// over) asks whether any waits and hears when the last has been answered.
class ModalWait : public QObject {
  Q_OBJECT

 public:
  // One more wait for as long as it lives.
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

  static ModalWait& instance();
  static bool any();

 signals:
  // The last wait has been answered. Queued: whoever asked has gone on by
  // the time a receiver hears it.
  void lastAnswered();
};

}  // namespace platform
