#include "locker/app/Pictures.h"

#include "locker/app/App.h"

namespace locker {

platform::Picture KebIcon64bw() { return App::instance().assets().kebIcon(); }
platform::Picture talvenor60() { return App::instance().assets().makerLogo(); }
platform::Picture icon() { return App::instance().assets().statusColour(); }
platform::Picture icon2() { return App::instance().assets().statusMask(); }

}  // namespace locker
