#include "locker/core/MenuBar1.h"

#include "locker/core/App.h"

namespace locker {

platform::MenuBar& MenuBar1() { return App::instance().assets().menuBar(); }

}  // namespace locker
