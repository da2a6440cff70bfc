#include "cutter/app/StartCutter.h"

#include "platform/core/TerminationSignal.h"

#include <cstdio>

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
  if (const auto text = platform::helpOrVersionText(argc, argv, syntax, version)) {
    std::fputs(text->c_str(), stdout);
    return 0;
  }
  const std::unique_ptr<App> app = makeApp(argc, argv);
  // The toolkit has taken its own options out of argv by now.
  const platform::CommandLine line = platform::parseCommandLine(argc, argv, syntax);
  if (!line.error.empty()) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", syntax.executable.c_str(),
                 line.error.c_str(), syntax.executable.c_str());
    return 2;
  }
  app->setFilesNamedAtStart(line.files);
  if (const auto handedOver = app->handOverToRunningCopy()) return *handedOver;
  // A session ending or a stopping harness quits as the Quit item does.
  platform::onTerminationSignal([&app] { app->Quit(); });
  return app->run();
}

}  // namespace cutter
