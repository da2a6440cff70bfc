#include "locker/windowbase/Pictures.h"

#include "locker/windowbase/LockerProgram.h"

namespace locker {

platform::Picture KebIcon64bw() { return LockerProgram::current().assets().kebIcon(); }
platform::Picture talvenor60() { return LockerProgram::current().assets().makerLogo(); }
platform::Picture icon() { return LockerProgram::current().assets().statusColour(); }
platform::Picture icon2() { return LockerProgram::current().assets().statusMask(); }

}  // namespace locker
