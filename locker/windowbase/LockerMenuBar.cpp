#include "locker/windowbase/LockerMenuBar.h"

#include "locker/windowbase/LockerProgram.h"

namespace locker {

platform::MenuBar& lockerMenuBar() { return LockerProgram::current().assets().menuBar(); }

}  // namespace locker
