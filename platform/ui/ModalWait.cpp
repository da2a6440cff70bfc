#include "platform/ui/ModalWait.h"

#include <QMetaObject>

namespace platform {
namespace {

int waiting = 0;

}  // namespace

ModalWait& ModalWait::instance() {
  static ModalWait wait;
  return wait;
}

bool ModalWait::any() { return waiting > 0; }

ModalWait::Scope::Scope() { ++waiting; }

ModalWait::Scope::~Scope() {
  if (--waiting > 0) return;
  QMetaObject::invokeMethod(
      &instance(), [] { emit instance().lastAnswered(); }, Qt::QueuedConnection);
}

}  // namespace platform
