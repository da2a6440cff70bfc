#include "cutter/video/App.h"

#include "cutter/video/MainWin.h"
#include "cutter/video/Pictures.h"
#include "cutter/video/VideoMovieWin.h"
#include "platform/files/FolderItem.h"
#include "platform/media/VideoSupport.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QIcon>

#include <stdexcept>

namespace cutter::video {
namespace {

Edition videoEdition() {
  Edition edition;
  edition.programCaption = QStringLiteral("Quillmark (Video)");
  edition.settingsTitle = QStringLiteral("Quillmark Preferences");
  edition.settingsMinimizeButton = true;
  edition.splitGroupTop = 15;
  edition.splitModeHelpTags = false;
  edition.warningShownInLayout = true;
  edition.hidePrefsFileOnLoad = true;
  edition.aboutBesideMainWindow = true;
  return edition;
}

}  // namespace

App::App(int& argc, char** argv, platform::VersionInfo version)
    : cutter::App(argc, argv, std::move(version), videoEdition()) {
  QApplication::setWindowIcon(QIcon(videoCutterIcon().pixmap()));
  cutter::MainWin::setFactory([] { return new MainWin(); });
  MovieWin::install();
  platform::quietMediaLibraries();
}

App& App::instance() {
  auto* app = dynamic_cast<App*>(platform::Application::instance());
  if (app == nullptr) throw std::logic_error("The video cutter's App does not exist");
  return *app;
}

bool App::QuickTimeInstalled() const { return platform::videoExportAvailable(); }

void App::Open() {
  if (!QuickTimeInstalled()) {
    platform::MsgBox(QStringLiteral(
        "Apple's free QuickTime software must be installed for this application to operate "
        "correctly!"));
    Quit();
    return;
  }
  // A file made visible meanwhile is private again each time it is read.
  platform::FolderItem file(prefsFilePath());
  if (file.Exists()) file.SetVisible(false);
  cutter::App::Open();
}

}  // namespace cutter::video
