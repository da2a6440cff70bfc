#pragma once

#include "locker/mainwindow/MainWinTab.h"

#include <string>

namespace platform {
class CheckBox;
class Date;
class GroupBox;
class ListBox;
class PopupMenu;
class PushButton;
}  // namespace platform

namespace locker {

class MainWin;

// The main window's Protect tab: the lock and ignore lists with their Add and
// Remove buttons, lock all, lock or ignore by launch with its pop-up of
// offers, Browse and List (the application finder). Its controls belong to
// the window's Protect page.
class ProtectTab : public MainWinTab {
 public:
  // Places the controls on the window's Protect page and binds their handlers.
  explicit ProtectTab(MainWin& win);

  // The lists from the settings; rows shown before go.
  void fillFromSettings() override;
  // Lock all, and the by-launch box that lock all turns off.
  void fillSwitches() override;
  // The groups' counts and the Add buttons, which need an offer.
  void refreshState() override;

  // Sets the settings' ignore and lock lists to ignoreListBox's and lockListBox's
  // rows, sorts both lists and saves; the settings stay marked for the quit.
  void writeListsBack();
  // Offers a launched application in launchOffers while "Lock/Ignore by launch"
  // is ticked, unless a list or the pop-up already holds its name.
  void offerLaunchedApplication(const std::string& name);

  platform::GroupBox* addGroup = nullptr;
  platform::PushButton* browseButton = nullptr;
  platform::PushButton* finderButton = nullptr;
  platform::CheckBox* byLaunchBox = nullptr;  // "Lock/Ignore by launch:"
  platform::PopupMenu* launchOffers = nullptr;
  platform::GroupBox* lockedGroup = nullptr;  // "Locked (n)"
  platform::ListBox* lockListBox = nullptr;
  platform::PushButton* lockButton = nullptr;
  platform::PushButton* removeLockedButton = nullptr;
  platform::GroupBox* ignoredGroup = nullptr;  // "Ignored (n)"
  platform::ListBox* ignoreListBox = nullptr;
  platform::PushButton* ignoreButton = nullptr;
  platform::PushButton* removeIgnoredButton = nullptr;
  platform::CheckBox* lockAllBox = nullptr;  // "Lock all applications"

  // ---- Handlers ----
  void byLaunchBox_Action();
  void launchOffers_Change();
  void lockButton_Action();
  void ignoreButton_Action();
  void removeLockedButton_Action();
  void removeIgnoredButton_Action();
  void lockAllBox_Action();
  void browseButton_Action();
  void finderButton_Action();

 private:
  void createControls();
  void bindEvents();
  // Each list's own events drive its Remove button.
  void bindListEvents();
  // A mode left on by an earlier window shows on the by-launch box.
  void showAddingByLaunch();
  // Browse, the finder and lock all stay off while launches build the lists.
  void enableOtherWays(bool enabled);
  // The ways of adding to the lists by launch and through the finder are off
  // in lock-all mode.
  void enableListBuilding(bool enabled);
  // Moves the selected offer onto `target`; `action` is the record's word.
  void addOffer(platform::ListBox& target, const char* action);
  void lockAllOn(const platform::Date& when);
  void lockAllOff(const platform::Date& when);

  MainWin& win_;
};

}  // namespace locker
