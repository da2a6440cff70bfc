#include "locker/app/App.h"

#include "locker/core/Crypto.h"
#include "locker/core/FlagScope.h"
#include "locker/core/LockerSettings.h"
#include "locker/core/PrefsFile.h"
#include "platform/files/FolderItem.h"
#include "platform/files/SetAside.h"
#include "platform/system/PasswordHash.h"
#include "platform/ui/Dialogs.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace locker {
namespace {

void reportWriteFailure(const platform::WriteResult& result) {
  std::fprintf(stderr, "Vorsel: the preferences could not be saved: %s\n", result.error.c_str());
}

std::string readFailureText(int errorCode) {
  if (errorCode == EINVAL) return "it is not a regular file";
  if (errorCode == EFBIG) return "it is far too large for a settings file";
  return std::generic_category().message(errorCode);
}

QString unreadableSettingsText(const std::string& path, int errorCode,
                               const platform::SetAsideResult& aside) {
  std::string text =
      "Vorsel could not read its settings file " + path + " (" + readFailureText(errorCode) + ").";
  if (aside) {
    text += " The file was kept as " + aside.path + ".";
  } else {
    text += " It could not be moved aside either (" +
            std::generic_category().message(aside.errorCode) + ").";
  }
  text += " Vorsel starts with new settings, as on its first run.";
  return QString::fromStdString(text);
}

}  // namespace

bool App::setAsideUnreadableSettings() {
  const std::string path = prefsFilePath();
  const std::optional<int> failure = PrefsFile::readFailure(path);
  if (!failure) return false;
  // Kept for the user to look at or mend: the first-run record must not
  // replace it, nor its next save.
  const platform::SetAsideResult aside = platform::setAside(path, "unreadable");
  platform::MsgBox(unreadableSettingsText(path, *failure, aside));
  return true;
}

void App::readSettings() {
  const FlagScope loading = settings().loadingScope();
  const std::string path = prefsFilePath();
  if (!platform::GetFolderItem(path).Exists()) return;
  Crypto cipher = prefsCipher();
  const std::optional<std::string> record = PrefsFile::read(path, cipher);
  if (!record) return;
  readRecord(*record);

  if (startsHidden()) {
    hiddenAtLaunchMenuState();
  } else {
    statusMenu().showItem->setEnabled(false);
    statusMenu().hideItem->setEnabled(true);
    statusMenu().quitItem->setEnabled(true);
    showFilledMainWindow();
  }
}

bool App::startsHidden() const { return settings().value().hideAtLaunch != 0 || startHidden; }

void App::hiddenAtLaunchMenuState() {
  statusMenu().showItem->setEnabled(true);
  statusMenu().hideItem->setEnabled(false);
  // No main window shows this run until Show: windows built meanwhile (the
  // block screen's progress reset, a quit from the tray) stay hidden.
  setMainWindowHidden(true);
}

void App::readRecord(const std::string& text) {
  settings().load(text);
  legacyPasswordUpgrade(settings().value().password);
}

// An older record keeps the password itself in field 7: it is accepted once,
// and its hash replaces it on disk at once.
void App::legacyPasswordUpgrade(const std::string& storedField) {
  if (storedField.empty() || platform::PasswordHash::looksLikeHash(storedField)) return;
  const std::string hash = PasswordCheck::hashFor(storedField);
  settings().edit([&hash](LockerSettings& s) { s.password = hash; });
  settingsChanged();
}

bool App::writeRecordFile(const std::string& record) {
  Crypto cipher = prefsCipher();
  const platform::WriteResult result =
      PrefsFile::write(settings().value().prefsPath, record, cipher);
  if (!result) reportWriteFailure(result);
  return result.ok;
}

void App::saveSettings() {
  if (!settings().unsaved()) return;
  const std::string path = prefsFilePath();
  settings().edit([&path](LockerSettings& s) { s.prefsPath = path; });
  const std::string record = settings().value().joinRecord();
  // Only ever replaced: a file that went away is not made again until the next
  // start writes its first-run record.
  if (!platform::GetFolderItem(path).Exists()) return;
  // A failed write leaves the old file and the change unsaved, so closing tries again.
  if (!writeRecordFile(record)) return;
  settings().markSaved();
}

void App::settingsChanged() {
  settings().markUnsaved();
  saveSettings();
}

void App::writeFirstRunSettings() {
  const LockerSettings& held = settings().value();
  LockerSettings first = LockerSettings::firstRun(prefsFilePath());
  // The lists and the carried texts of this run go into the first record.
  first.lockList = held.lockList;
  first.ignoreList = held.ignoreList;
  first.carriedField8 = held.carriedField8;
  first.carriedField9 = held.carriedField9;
  first.mailRecipients = held.mailRecipients;
  settings().edit([&first](LockerSettings& s) {
    s.prefsPath = first.prefsPath;
    s.hideAtLaunch = 0;
    s.smtpPort = LockerSettings::kDefaultPort;
    s.smtpServer.clear();
    s.smtpUser.clear();
    s.smtpPassword.clear();
    s.password.clear();
  });
  writeRecordFile(first.joinRecord());
  askForFirstPassword();
}

}  // namespace locker
