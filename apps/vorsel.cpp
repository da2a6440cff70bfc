// Vorsel: the application locker. Starts hidden with --hidden (the session's
// autostart entry passes it).
#include "locker/core/App.h"
#include "locker/core/LockerArt.h"
#include "platform/core/TerminationSignal.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

int main(int argc, char** argv) {
  locker::App app(argc, argv,
                  platform::VersionInfo{APP_SHORT_VERSION, APP_MAJOR_VERSION, APP_MINOR_VERSION,
                                        APP_BUG_VERSION, APP_NON_RELEASE_VERSION});
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(locker::drawLockerIcon(64))));
  // A session that ends must never wait for the password: quit, saving changes.
  platform::onTerminationSignal([&app] { app.endSession(); });
  return app.run();
}
