#include "cutter/app/App.h"

#include "cutter/app/PrefsMessages.h"
#include "cutter/mainwindow/MainWin.h"
#include "cutter/windowbase/CutterMenuBar.h"
#include "cutter/windowbase/Pictures.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Strings.h"
#include "platform/files/Leftovers.h"
#include "platform/files/SpecialFolders.h"
#include "platform/media/AppleDoubleFork.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetApplication.h"

#include <QApplication>
#include <QIcon>

#include <stdexcept>

namespace cutter {

App::App(int& argc, char** argv, platform::VersionInfo version, Edition edition)
    : platform::Application(argc, argv, std::move(version), platform::widgetApplication),
      edition_(std::move(edition)),
      prefsFile_(prefsFilePath()),
      menuBar_(std::make_unique<CutterMenuBar>()) {
  // Every window, dialog and message box shows the program's icon.
  QApplication::setWindowIcon(QIcon(audioCutterIcon().pixmap()));
}

App::~App() = default;

App& App::instance() {
  auto* app = dynamic_cast<App*>(platform::Application::instance());
  if (app == nullptr) throw std::logic_error("The cutter's App does not exist");
  return *app;
}

std::string App::prefsFilePath() const {
  return platform::PreferencesFolder().AbsolutePath() + ShortVersion() + " Prefs";
}

void App::Open() {
  // First-run values; a readable file replaces every one of them.
  settings_.set(SplitSettings{});

  removeLeftoversOfEndedRuns();
  platform::FolderItem file(prefsFilePath());
  if (file.Exists()) {
    file.SetVisible(true);
    loadSettings();
  } else {
    createPrefsFile();
  }
}

void App::removeLeftoversOfEndedRuns() const {
  const std::string temporary = platform::TemporaryBase();
  platform::removeFoldersOfEndedRuns(temporary, platform::RunFolderPrefix());
  platform::removeFoldersOfEndedRuns(temporary, platform::AppleDoubleFork::kFolderPrefix);
  platform::removeFileLeftovers(prefsFilePath());
}

void App::createPrefsFile() {
  if (prefsFile_.exists()) return;
  if (saveSettings()) loadSettings();
}

void App::loadSettings() {
  if (const std::optional<SplitSettings> stored = prefsFile_.read()) {
    settings_.set(*stored);
  } else if (prefsFile_.lastError() != 0) {
    reportPrefsReadFailure(prefsFile_.path(), prefsFile_.lastError());
  }
}

bool App::saveSettings() {
  const platform::WriteResult written = prefsFile_.write(settings_.value());
  if (!written) reportPrefsWriteFailure(written);
  return written.ok;
}

bool App::UnhandledException(const std::exception& error) {
  (void)error;
  platform::MsgBox(
      "Sorry, an error has occured, please contact Talvenor Ltd if this problem persists.");
  // Not handled: the platform writes the error to stderr and ends the run.
  return false;
}

void App::OpenDefaultWindow() {
  MainWin::instance();
  // Later starts are taken once there is a window to bring them to.
  if (session_) {
    session_->HandedOver = [this](const std::vector<std::string>& files) { takeLaterStart(files); };
    session_->listen();
  }
}

std::optional<int> App::handOverToRunningCopy() {
  session_ = std::make_unique<platform::SingleInstance>(ShortVersion());
  return session_->claimOrHandOver(filesNamedAtStart_);
}

void App::takeLaterStart(const std::vector<std::string>& files) {
  MainWin& main = MainWin::instance();
  main.Show();
  if (!files.empty()) main.openWhenFree(platform::FolderItem(files.front()));
}

}  // namespace cutter
