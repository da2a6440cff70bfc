#include "cutter/app/StartCutter.h"

#include "platform/core/TerminationSignal.h"

namespace cutter {

platform::CommandLineSyntax cutterCommandLine(const std::string& executable,
                                              const std::string& summary) {
  platform::CommandLineSyntax syntax;
  syntax.executable = executable;
  syntax.summary = summary;
  syntax.takesFile = true;
  return syntax;
}

int startCutter(int& argc, char** argv, const platform::CommandLineSyntax& syntax,
                const platform::VersionInfo& version,
                const std::function<std::unique_ptr<App>(int&, char**)>& makeApp) {
  if (platform::printHelpOrVersion(argc, argv, syntax, version)) return 0;
  const std::unique_ptr<App> app = makeApp(argc, argv);
  // The toolkit has taken its own options out of argv by now.
  const platform::CommandLine line = platform::parseCommandLine(argc, argv, syntax);
  if (platform::reportCommandLineError(line, syntax)) return platform::kCommandLineErrorStatus;
  app->setFilesNamedAtStart(line.files);
  if (const auto handedOver = app->handOverToRunningCopy()) return *handedOver;
  // A session ending or a stopping harness quits as the Quit item does.
  platform::onTerminationSignal([&app] { app->Quit(); });
  return app->run();
}

}  // namespace cutter
