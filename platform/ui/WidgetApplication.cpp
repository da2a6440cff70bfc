#include "platform/ui/WidgetApplication.h"

#include <QApplication>

namespace platform {

std::unique_ptr<QCoreApplication> widgetApplication(int& argc, char** argv) {
  auto qt = std::make_unique<QApplication>(argc, argv);
  // Quitting goes through Application::Quit so that CancelClose and Close always run.
  QApplication::setQuitOnLastWindowClosed(false);
  return qt;
}

}  // namespace platform
