#pragma once

#include "cutter/app/App.h"
#include "platform/core/CommandLine.h"

#include <functional>
#include <memory>

namespace cutter {

// What both cutters take on their command line: a file to open as the source.
platform::CommandLineSyntax cutterCommandLine(const std::string& executable,
                                              const std::string& summary);

// A cutter's main(): answers --help and --version without a window, reads the
// command line, hands its file to a copy already running in the session, or
// else makes the App with `makeApp` and runs it. Returns the exit status.
int startCutter(int& argc, char** argv, const platform::CommandLineSyntax& syntax,
                const platform::VersionInfo& version,
                const std::function<std::unique_ptr<App>(int&, char**)>& makeApp);

}  // namespace cutter
