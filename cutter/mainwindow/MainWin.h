#pragma once

#include "cutter/split/OutputFolder.h"
#include "cutter/split/SplitJob.h"
#include "cutter/split/SplitRunner.h"
#include "cutter/windowbase/MainWindowFinder.h"
#include "platform/files/FileIdentity.h"
#include "platform/files/FolderItem.h"
#include "platform/media/EditableMovie.h"
#include "platform/net/HTTPSocket.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EditField.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cutter {

// The audio cutter's main window: the source to cut, a summary of the output
// settings, the export type, and the buttons that open, split and clear.
// Reached everywhere through MainWin::instance(), which builds it (layout,
// controls, Open) on first use and again after it closed. The video cutter
// builds on it: its window class derives from this one, replaces the members
// declared virtual and installs itself with setFactory.
class MainWin : public platform::Window, public MainWindowReach {
  Q_OBJECT

 public:
  MainWin();
  ~MainWin() override;

  // The one main window, built by the factory on first use and again after
  // it closed.
  static MainWin& instance();
  // Whether a main window is open; never builds one.
  static bool exists();
  // The main window when one is open, else nullptr; never builds one.
  static MainWin* existing() { return exists() ? &instance() : nullptr; }
  // What instance() builds; by default a MainWin.
  static void setFactory(std::function<MainWin*()> make);

  // ---- Source and split state ----
  platform::FolderItem sourceFile;  // invalid while no source is loaded
  // The source file as it was when it was opened; a split stops when it is
  // no longer that file.
  std::optional<platform::FileIdentity> sourceIdentity;
  std::int32_t plannedParts = 0;
  std::shared_ptr<platform::EditableMovie> sourceMovie;
  std::int32_t nextFolderNumber = 1;
  std::string splitPrefix;
  platform::FolderItem splitFolder;
  std::string partExtension;
  // The temporary part movie the running split is exporting; set on the main
  // thread as each part begins.
  std::shared_ptr<platform::EditableMovie> exportingPartMovie;
  std::string sourceBaseName;

  // ---- Controls (owned by the window) ----
  platform::GroupBox* SourceGroup = nullptr;
  platform::StaticText* FileNameLabel = nullptr;
  platform::EditField* FilenameField = nullptr;
  platform::StaticText* LengthLabel = nullptr;
  platform::EditField* DurationField = nullptr;
  platform::StaticText* MakeFilesLabel = nullptr;
  platform::EditField* FileCountField = nullptr;
  platform::GroupBox* SourceButtonsGroup = nullptr;
  platform::PushButton* PBOpen = nullptr;
  platform::PushButton* PBMake = nullptr;
  platform::PushButton* PBClear = nullptr;
  platform::PushButton* PBView = nullptr;
  platform::GroupBox* OutputSettingsGroup = nullptr;
  platform::StaticText* SplitLabel = nullptr;
  platform::StaticText* TimeSetField = nullptr;
  platform::StaticText* FilesLabel = nullptr;
  platform::StaticText* FileSetField = nullptr;
  platform::StaticText* FoldersLabel = nullptr;
  platform::StaticText* FoldSetField = nullptr;
  platform::StaticText* DateLabel = nullptr;
  platform::StaticText* DateSetField = nullptr;
  platform::StaticText* FileTypeLabel = nullptr;
  platform::PopupMenu* TypeMenu = nullptr;
  platform::GroupBox* ProgressGroup = nullptr;
  platform::ProgressBar* SplitProgressBar = nullptr;
  platform::Canvas* AboutIcon = nullptr;
  platform::StaticText* NoticeText = nullptr;
  platform::GroupBox* ProgramButtonsGroup = nullptr;
  platform::PushButton* PBAbout = nullptr;
  platform::PushButton* PBSettings = nullptr;
  platform::PushButton* PBQuit = nullptr;

  // ---- Non-visual controls ----
  SplitRunner splitRunner;
  platform::HTTPSocket VersionSocket;

  // ---- Control handlers ----
  void PBOpen_Action();
  void PBMake_Action();
  void PBQuit_Action();
  void PBView_Open();
  virtual void PBView_Action();
  void PBClear_Action();
  bool AboutIcon_MouseDown(int x, int y);
  void PBSettings_Action();
  void TypeMenu_Change();
  void TypeMenu_Open();
  void VersionSocket_PageReceived(const std::string& url, int httpStatus,
                                  const std::string& content);
  void PBAbout_Action();

  // ---- Menu items of CutterMenuBar, by name; nullptr when the bar lacks one ----
  platform::MenuItem* AboutMenu() const;
  platform::MenuItem* FileQuit() const;

  // ---- Window events ----
  void MainWin_Open();
  void MainWin_Activate();
  void MainWin_Close();
  void MainWin_EnableMenuItems();
  // Each dropped file of the registered types; only the first of a drag is taken.
  void MainWin_DropObject(const platform::FolderItem& file);
  bool _AboutMenu_Action();

  // ---- Methods ----
  virtual void splitInto(const platform::FolderItem& folder);
  void clearSource();
  // The Preview/Markers button's caption for the split mode.
  void showViewCaption() override;
  void restoreAfterSplit();
  // The settings summary and the part count, from the settings and the
  // source as they are now.
  void refreshSummary() override;
  // The parts a split of the source would make now: by the part length, or
  // one per marker handed over; none in marker mode without markers.
  std::optional<std::int32_t> partCount() const;

  // What the windows over this one read of it.
  platform::Window& window() override { return *this; }
  const platform::FolderItem& openSourceFile() const override { return sourceFile; }
  double openSourceDuration() const override { return sourceMovie ? sourceMovie->Duration() : 0.0; }
  const std::string& openSourceBaseName() const override { return sourceBaseName; }
  platform::PushButton& viewButton() override { return *PBView; }
  // Shows the part count and makes Make the default button, or says that
  // no markers are set and leaves Make disabled.
  void showPartCount();
  virtual void openDroppedFile(const platform::FolderItem& file);
  virtual void openConvertedCopy(const platform::FolderItem& file);
  virtual void startSplit();

  // Loads file as the source, without conversion: a file named on the
  // command line or handed over by a later start. A file that does not open
  // is refused aloud and leaves the window as it was.
  virtual void openSource(const platform::FolderItem& file);

  // Opens file as the source (openSource) as soon as nothing keeps a new
  // source out: at once, or once the split has ended, the messages and
  // dialogs up have been answered and the marker editor has closed. A file
  // handed over later replaces one still waiting.
  void openWhenFree(const platform::FolderItem& file);
  // The file openWhenFree keeps waiting; invalid when none waits.
  const platform::FolderItem& fileWaitingToOpen() const { return waitingFile_; }

  // True from Make until the split has ended; meanwhile a second Make, Open
  // and drops are refused and the export type is locked.
  bool isSplitting() const { return splitting_; }
  // Stops a running split and waits for its worker; the part being written
  // is abandoned and leaves no file. Called when the program quits.
  void stopSplit();

  // The version page's URL: the maker's HTTPS endpoint. A test may point it
  // at http://127.0.0.1 (QUILLMARK_VERSION_URL or this setter); any other
  // URL is refused and the default kept.
  static std::string versionPageURL();
  static bool setVersionPageURL(const std::string& url);

 protected:
  // The first file named on the command line; none without one.
  static platform::FolderItem fileFromCommandLine();

  void createControls();
  void AddMenuHandlers();
  void sendVersionRequest();
  void bindHandlers();

  // The count line for `count` parts: of the export type's files.
  virtual QString partCountText(std::int32_t count) const;

  // Loading a file, shared by Open and a drop: true when it opened for editing.
  bool loadSource(const platform::FolderItem& file);
  // Shows file, whose movie sourceMovie now holds, as the loaded source.
  void showSource(const platform::FolderItem& file);
  // Empties the source's fields and leaves only Open enabled: when a drop or a
  // conversion starts, before the file loads, and as part of clearSource.
  void resetForNewSource();

  // The split's own steps.
  // How a cutter names part n from the split's prefix and the extension.
  using PartNamer = std::string (*)(std::string_view prefix, int n, std::string_view extension);
  // What both cutters' splits take from the window: source, parts, folders,
  // and the part files' names: the prefix, followed by joint unless the parts
  // are numbered alone, given to partName with the number and extension.
  SplitJob splitJobFor(const platform::FolderItem& folder, const std::string& extension,
                       std::string_view joint, PartNamer partName) const;
  // The part extension of the output type chosen in the type menu; empty
  // for a type without a row.
  std::string chosenTypeExtension() const;
  // What the window does as the split runs and ends.
  SplitEvents splitEvents(std::int32_t partCount);
  // Why a marker split cannot start: markers that begin at or after the
  // source's end. Empty when it can, and in a time split.
  QString markersPastSourceEnd() const;
  void endSplit();
  // Whether a split, a message, dialog or modal window waiting for the
  // user, or the marker editor keeps a new source out now.
  bool busyForNewSource() const;
  // Opens the waiting file if nothing keeps it out any longer.
  void openWaitingFile();
  // openWaitingFile once the handler running now has returned.
  void openWaitingFileLater();

  bool splitting_ = false;
  bool dropPending_ = false;            // the first file of a drag is on its way
  bool madeOutputFolder_ = false;       // Make created the output folder
  platform::FolderItem convertedCopy_;  // the copy openConvertedCopy hands to openDroppedFile
  platform::FolderItem waitingFile_;    // handed over while the window was busy
  bool hearingAnswers_ = false;         // openWaitingFile runs when the last wait ends
};

}  // namespace cutter
