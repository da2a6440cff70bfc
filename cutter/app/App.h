#pragma once

#include "cutter/settings/PrefsFile.h"
#include "cutter/settings/Settings.h"
#include "cutter/windowbase/Edition.h"
#include "cutter/windowbase/ProgramState.h"
#include "platform/core/Application.h"
#include "platform/files/FolderItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class SingleInstance;
}

namespace cutter {

class CutterMenuBar;

// The cutter's one application object: it loads the split settings from the
// preferences file at start-up and holds them, and it holds the marker
// hand-over from the marker editor and the files named on the command line.
class App : public platform::Application, public ProgramState {
 public:
  // edition: the captions and window details of this cutter, the audio
  // cutter's by default.
  App(int& argc, char** argv, platform::VersionInfo version, Edition edition = {});
  ~App() override;

  // The one instance, reached everywhere by this name.
  static App& instance();

  const Edition& edition() const override { return edition_; }

  // The split settings the windows and the split read.
  Settings& settings() override { return settings_; }
  const Settings& settings() const { return settings_; }
  // The file they are kept in.
  PrefsFile& prefsFile() override { return prefsFile_; }

  const std::string& markersHandedOver() const override { return markersHandedOver_; }
  void setMarkersHandedOver(std::string markers) override {
    markersHandedOver_ = std::move(markers);
  }
  int32_t markerCountHandedOver() const override { return markerCountHandedOver_; }
  void setMarkerCountHandedOver(int32_t count) override { markerCountHandedOver_ = count; }

  // Files named on the command line (absolute, as bytes); the first opens as
  // the source once the main window is open.
  const std::vector<std::string>& filesNamedAtStart() const override { return filesNamedAtStart_; }
  void setFilesNamedAtStart(std::vector<std::string> files) {
    filesNamedAtStart_ = std::move(files);
  }

  // When this program already runs in the user's session, hands it the
  // files named at start and returns this run's exit status (0 once the
  // running one took them); nullopt when this run is the session's own.
  std::optional<int> handOverToRunningCopy();
  // What a later start hands over: the main window comes to the front and
  // the first file named opens as the source, once a running split, a
  // message waiting for its answer or the marker editor no longer keeps it
  // out.
  void takeLaterStart(const std::vector<std::string>& files);

  // Creates the preferences file from the settings held when there is none,
  // then loads it back.
  void createPrefsFile();
  // Loads the preferences file into the settings; nothing happens when there
  // is none, and the user is told when it cannot be read.
  void loadSettings();
  // Writes the settings held into the preferences file; false, after
  // telling the user, when it could not be replaced.
  bool saveSettings() override;

  // The preferences file's path: the Preferences folder, ShortVersion, " Prefs".
  std::string prefsFilePath() const;

  // The program's menu bar (CutterMenuBar::instance()), made with App and gone
  // with it, before the toolkit it is made of.
  CutterMenuBar& menuBar() override { return *menuBar_; }

 protected:
  void Open() override;
  bool UnhandledException(const std::exception& error) override;
  void OpenDefaultWindow() override;

 private:
  // Temporary folders and settings copies that killed runs left behind.
  void removeLeftoversOfEndedRuns() const;

  const Edition edition_;
  Settings settings_;
  PrefsFile prefsFile_;
  std::string markersHandedOver_;
  int32_t markerCountHandedOver_ = 0;
  std::vector<std::string> filesNamedAtStart_;
  std::unique_ptr<CutterMenuBar> menuBar_;
  std::unique_ptr<platform::SingleInstance> session_;
};

}  // namespace cutter
