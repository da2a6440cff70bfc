#include "locker/windowbase/Pictures.h"

#include "locker/windowbase/LockerProgram.h"

namespace locker {

platform::Picture lockerIcon() { return LockerProgram::current().assets().kebIcon(); }
platform::Picture makerLogo() { return LockerProgram::current().assets().makerLogo(); }
platform::Picture statusColour() { return LockerProgram::current().assets().statusColour(); }
platform::Picture statusMask() { return LockerProgram::current().assets().statusMask(); }

}  // namespace locker
