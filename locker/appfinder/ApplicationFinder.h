#pragma once

#include "platform/core/Timer.h"
#include "platform/system/DesktopEntries.h"
#include "platform/ui/Picture.h"
#include "platform/ui/SingleWindow.h"
#include "platform/ui/Window.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {
class EditField;
class ListBox;
class ProgressBar;
class PushButton;
}  // namespace platform

namespace locker {

class ProtectTab;

// The application finder: a sheet over the main window listing every
// installed application, ticked when it is on the lock list; Close writes the
// ticks back into the lock list. Reach it with ApplicationFinder::instance(); building
// it starts the search.
class ApplicationFinder : public platform::Window,
                          public platform::SingleWindow<ApplicationFinder> {
 public:
  // applicationList's columns.
  static constexpr int kNameColumn = 0;
  static constexpr int kLockColumn = 1;
  static constexpr int kParentColumn = 2;
  static constexpr int kVolumeColumn = 3;
  static constexpr int kPathColumn = 4;

  ApplicationFinder();
  ~ApplicationFinder() override;

  platform::ListBox* applicationList = nullptr;
  platform::EditField* stateField = nullptr;  // the search's state and the write-back's
  platform::PushButton* selectAllButton = nullptr;
  platform::ProgressBar* busyWheel = nullptr;  // busy while the search runs
  platform::ProgressBar* searchProgress = nullptr;
  platform::PushButton* closeButton = nullptr;
  // The search, one found application per firing: the window's events (Close
  // among them) run between two rows, as between a cooperative thread's yields.
  platform::Timer searchTimer;

  // The search has not ended yet.
  bool searching() const { return searchTimer.Mode() != platform::Timer::kModeOff; }

  void selectAllButton_Action();
  // Writes the ticks back into the lock list and closes the finder; refuses
  // while a ticked application is on the ignore list.
  void closeButton_Action();
  // The application's 16 x 16 icon; the null picture when it has none.
  static platform::Picture GetIcon(const platform::DesktopEntry& file);

 private:
  void Open_Event();
  void searchTimer_Run();
  void searchTimer_Step();
  void endSearch();
  void listApplication(const platform::DesktopEntry& file, const ProtectTab& protect);
  bool tickedRowIgnored(const ProtectTab& protect) const;
  void applyTicks(ProtectTab& protect);

  // The query's results: the installed applications of one moment.
  std::shared_ptr<const platform::DesktopEntries::Snapshot> installed_;
  std::vector<const platform::DesktopEntry*> results_;
  std::size_t nextResult_ = 0;
};

}  // namespace locker
