#include "locker/app/LockerMenuBar.h"

#include "locker/app/App.h"

namespace locker {

platform::MenuBar& lockerMenuBar() { return App::instance().assets().menuBar(); }

}  // namespace locker
