#include "cutter/mainwindow/MainWin.h"
#include "cutter/version/VersionCheck.h"
#include "cutter/windowbase/ProgramState.h"
#include "platform/core/Application.h"
#include "platform/net/NetworkState.h"
#include "platform/ui/Dialogs.h"

#include <cstdlib>
#include <optional>

namespace cutter {
namespace {

// Only the first line is read; a version line is a few characters.
constexpr std::int64_t kMostBytesRead = 256;

std::optional<std::string>& chosenURL() {
  static std::optional<std::string> url;
  return url;
}

}  // namespace

std::string MainWin::versionPageURL() {
  if (chosenURL()) return *chosenURL();
  if (const char* fromEnvironment = std::getenv("QUILLMARK_VERSION_URL")) {
    if (acceptableVersionURL(fromEnvironment)) return fromEnvironment;
  }
  return kVersionPageURL;
}

bool MainWin::setVersionPageURL(const std::string& url) {
  if (!acceptableVersionURL(url)) return false;
  chosenURL() = url;
  return true;
}

void MainWin::sendVersionRequest() {
  // Nothing about the user goes out unless version checking is on.
  const platform::Application& app = *platform::Application::instance();
  if (!ProgramState::current().settings().value().versionCheck) return;
  const std::string url = versionPageURL();
  if (needsNetwork(url) && !platform::NetworkState::isConnected()) return;
  VersionSocket.SetRequestHeader(
      "User-Agent",
      app.ShortVersion() + versionText(app.MajorVersion(), app.MinorVersion(), app.BugVersion()));
  VersionSocket.MaximumBytes = kMostBytesRead;
  VersionSocket.Get(url);
}

void MainWin::VersionSocket_PageReceived(const std::string& url, int, const std::string& content) {
  if (url != versionPageURL() || content.empty()) return;
  const std::string line = firstLine(content);
  if (line.empty()) return;
  const platform::Application& app = *platform::Application::instance();
  const std::string running = versionText(app.MajorVersion(), app.MinorVersion(), app.BugVersion());
  if (namesNewerVersion(line, running) && app.NonReleaseVersion() == 0 &&
      ProgramState::current().settings().value().versionCheck) {
    platform::MsgBox(
        QString::fromStdString("A newer version of " + app.ShortVersion() + " is now available."));
  }
}

}  // namespace cutter
