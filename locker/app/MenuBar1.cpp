#include "locker/app/MenuBar1.h"

#include "locker/app/App.h"

namespace locker {

platform::MenuBar& MenuBar1() { return App::instance().assets().menuBar(); }

}  // namespace locker
