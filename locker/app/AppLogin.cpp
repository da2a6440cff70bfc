#include "locker/app/App.h"

#include "platform/files/FolderItem.h"
#include "platform/system/LoginItems.h"
#include "platform/ui/Dialogs.h"

#include <QString>

namespace locker {
namespace {

// The session starts the locker with only its tray icon.
const std::vector<std::string> kLoginArguments = {"--hidden"};

QString displayNameOf(const platform::FolderItem& file) {
  return QString::fromStdString(file.DisplayName());
}

}  // namespace

void App::addLoginItem(const platform::FolderItem& file) {
  if (settings().loading()) return;
  if (platform::LoginItems::addLoginItem(ShortVersion(), file.NativePath(), kLoginArguments)) {
    settings().edit([](LockerSettings& s) { s.startAtLogin = true; });
    platform::MsgBox(displayNameOf(file) + " will start up automatically at login!");
  } else {
    settings().edit([](LockerSettings& s) { s.startAtLogin = false; });
    platform::MsgBox("Login startup failed!");
  }
  saveSettings();
}

void App::removeLoginItem(const platform::FolderItem& file) {
  if (settings().loading()) return;
  // Without an entry of ours there is nothing to remove and startAtLogin stays.
  if (platform::GetFolderItem(platform::LoginItems::autostartEntryPath(ShortVersion())).Exists()) {
    const bool kept = !platform::LoginItems::removeLoginItem(ShortVersion());
    settings().edit([kept](LockerSettings& s) { s.startAtLogin = kept; });
  }
  if (!settings().value().startAtLogin) {
    platform::MsgBox(displayNameOf(file) + " has been removed from the login items!");
  } else {
    platform::MsgBox("Login removal failed.");
  }
  saveSettings();
}

}  // namespace locker
