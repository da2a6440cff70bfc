#include "cutter/core/App.h"

#include "cutter/core/MenuBar1.h"
#include "cutter/core/OpenMainWin.h"
#include "cutter/core/Pictures.h"
#include "cutter/core/PrefsFile.h"
#include "cutter/split/TemporaryPartMovie.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Strings.h"
#include "platform/files/Leftovers.h"
#include "platform/files/SpecialFolders.h"
#include "platform/media/AppleDoubleFork.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QIcon>

#include <stdexcept>

namespace cutter {

App::App(int& argc, char** argv, platform::VersionInfo version)
    : platform::Application(argc, argv, std::move(version)),
      menuBar1_(std::make_unique<MenuBar1>()) {
  // Every window, dialog and message box shows the program's icon.
  QApplication::setWindowIcon(QIcon(Quillmarkicon().pixmap()));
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
  PrefOutputFileMode = 1;
  PrefOutputFolderMode = 1;
  PrefTimeUnit = 60;
  PrefDateMode = 1;
  splitmode = 0;

  removeLeftoversOfEndedRuns();
  platform::FolderItem file(prefsFilePath());
  if (file.Exists()) {
    file.SetVisible(true);
    doSetting();
  } else {
    SubOpen();
  }
}

void App::removeLeftoversOfEndedRuns() const {
  const std::string temporary = platform::TemporaryBase();
  platform::removeFoldersOfEndedRuns(temporary, platform::RunFolderPrefix());
  platform::removeFoldersOfEndedRuns(temporary, platform::AppleDoubleFork::kFolderPrefix);
  platform::removeFileLeftovers(prefsFilePath());
}

void App::SubOpen() {
  prefpath = prefsFilePath();
  if (platform::FolderItem(prefpath).Exists()) return;
  const platform::WriteResult written = PrefsFile::write(*this);
  if (!written) {
    PrefsFile::reportWriteFailure(written);
    return;
  }
  doSetting();
}

void App::doSetting() {
  platform::FolderItem file(prefsFilePath());
  if (!file.Exists()) return;
  platform::TextInputStream in = file.OpenAsTextFile(PrefsLines::kMaxFileBytes);
  if (!in) {
    PrefsFile::reportReadFailure(file.NativePath(), file.LastErrorCode());
    return;
  }
  const PrefsLines lines = PrefsLines::read(in);
  in.Close();
  PrefLine1 = lines.line1;
  PrefLine2 = lines.line2;
  PrefLine3 = lines.line3;
  prefpath = lines.prefpath;
  PrefsFile::load(lines, *this);
  upcheck = lines.versionCheck;
}

void App::deltemp(const platform::FolderItem& folder) {
  const MainWin* main = openMainWin();
  if (main == nullptr) return;
  deltemp(folder, main->FilePrefix, main->FileCount);
}

void App::deltemp(const platform::FolderItem& folder, const std::string& filePrefix,
                  int32_t fileCount) {
  for (int32_t n = 1; n <= fileCount; ++n) deltempPart(folder, filePrefix, n);
}

void App::deltempPart(const platform::FolderItem& folder, const std::string& filePrefix,
                      int32_t part) {
  removeTemporaryPartMovie(folder, filePrefix, part);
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
    session_->HandedOver = [this](const std::vector<std::string>& files) { LaterStart(files); };
    session_->listen();
  }
}

std::optional<int> App::handOverToRunningCopy() {
  session_ = std::make_unique<platform::SingleInstance>(ShortVersion());
  return session_->claimOrHandOver(commandLineFiles);
}

void App::LaterStart(const std::vector<std::string>& files) {
  MainWin& main = MainWin::instance();
  main.Show();
  if (!files.empty() && !main.isSplitting()) main.openSource(platform::FolderItem(files.front()));
}

}  // namespace cutter
