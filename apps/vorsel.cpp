// Vorsel: the application locker. Starts hidden with --hidden (the session's
// autostart entry passes it).
#include "locker/app/App.h"
#include "locker/windowbase/LockerArt.h"
#include "platform/core/CommandLine.h"
#include "platform/core/TerminationSignal.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

int main(int argc, char** argv) {
  const platform::VersionInfo version{APP_SHORT_VERSION, APP_MAJOR_VERSION, APP_MINOR_VERSION,
                                      APP_BUG_VERSION, APP_NON_RELEASE_VERSION};
  platform::CommandLineSyntax syntax;
  syntax.executable = "vorsel";
  syntax.summary = "Asks for a password before chosen applications may run.";
  syntax.flags = {"--hidden"};
  syntax.flagHelp = {"start with only the tray icon, as at login"};
  if (platform::printHelpOrVersion(argc, argv, syntax, version)) return 0;

  locker::App app(argc, argv, version);
  // The toolkit has taken its own options out of argv by now.
  const platform::CommandLine line = platform::parseCommandLine(argc, argv, syntax);
  if (platform::reportCommandLineError(line, syntax)) return platform::kCommandLineErrorStatus;
  if (const auto handedOver = app.handOverToRunningCopy()) return *handedOver;
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(locker::drawLockerIcon(64))));
  // A session that ends must never wait for the password: quit, saving changes.
  platform::onTerminationSignal([&app] { app.endSession(); });
  return app.run();
}
