#include "locker/core/App.h"

#include "locker/core/FlagScope.h"
#include "locker/core/LockerPrefsRecord.h"
#include "locker/core/PrefsFile.h"
#include "platform/files/FolderItem.h"
#include "platform/system/PasswordHash.h"

#include <cstdio>

namespace locker {
namespace {

std::unique_ptr<Crypto> keyedCipher() {
  auto cipher = std::make_unique<Crypto>();
  cipher->Init(prefsKey());
  return cipher;
}

void reportWriteFailure(const platform::WriteResult& result) {
  std::fprintf(stderr, "Vorsel: the preferences could not be saved: %s\n", result.error.c_str());
}

}  // namespace

void App::getprefs() {
  FlagScope loading(gettingprefs);
  cryptin2 = keyedCipher();
  const std::string path = prefsFilePath();
  if (!platform::GetFolderItem(path).Exists()) return;
  const std::optional<std::string> record = PrefsFile::read(path, *cryptin2);
  if (!record) return;
  readRecord(*record);

  if (startsHidden()) {
    hiddenAtLaunchMenuState();
  } else {
    cShowMenu->setEnabled(false);
    cHideMenu->setEnabled(true);
    cQuitMenu->setEnabled(true);
    Populatemainwin();
  }
}

bool App::startsHidden() const { return hideset != 0 || startHidden; }

void App::hiddenAtLaunchMenuState() {
  cShowMenu->setEnabled(true);
  cHideMenu->setEnabled(false);
  // No main window shows this run until Show: windows built meanwhile (the
  // block screen's progress reset, a quit from the tray) stay hidden.
  ishiding = true;
}

void App::readRecord(const std::string& text) {
  const LockerPrefsRecord record = LockerPrefsRecord::parse(text);
  prefpath = record.prefpath;
  logstart = record.logstart;
  amb = record.amb;
  hideset = record.hideset;
  blocklist = record.blocklist;
  ignorelist = record.ignorelist;
  prefcarry8 = record.prefcarry8;
  prefcarry9 = record.prefcarry9;
  lockall = record.lockall;
  dolog = record.dolog;
  prefcarry12 = record.prefcarry12;
  logsend = record.logsend;
  loglocks = record.loglocks;
  logunlocks = record.logunlocks;
  logquit = record.logquit;
  logsmtpserver = record.logsmtpserver;
  logtoadd = record.logtoadd;
  logport = record.logport;
  logauth = record.logauth;
  loguser = record.loguser;
  logpass = record.logpass;
  password = record.password;
  legacyPasswordUpgrade(record.password);
}

// An older record keeps the password itself in field 7: it is accepted once,
// and its hash replaces it on disk at once.
void App::legacyPasswordUpgrade(const std::string& storedField) {
  if (storedField.empty() || platform::PasswordHash::looksLikeHash(storedField)) return;
  password = PasswordCheck::hashFor(storedField);
  prefchange = true;
  setprefs();
}

std::string App::buildRecord() const {
  LockerPrefsRecord record;
  record.prefpath = prefpath;
  record.logstart = logstart;
  record.amb = amb;
  record.hideset = hideset;
  record.blocklist = blocklist;
  record.ignorelist = ignorelist;
  record.password = password;
  record.prefcarry8 = prefcarry8;
  record.prefcarry9 = prefcarry9;
  record.lockall = lockall;
  record.dolog = dolog;
  record.prefcarry12 = prefcarry12;
  record.logsend = logsend;
  record.loglocks = loglocks;
  record.logunlocks = logunlocks;
  record.logquit = logquit;
  record.logsmtpserver = logsmtpserver;
  record.logtoadd = logtoadd;
  record.logport = logport;
  record.logauth = logauth;
  record.loguser = loguser;
  record.logpass = logpass;
  return record.join();
}

bool App::writeRecordFile(const std::string& record, Crypto& cipher) {
  const platform::WriteResult result = PrefsFile::write(prefpath, record, cipher);
  if (!result) reportWriteFailure(result);
  return result.ok;
}

void App::setprefs() {
  CryptOut = keyedCipher();
  if (!prefchange) return;
  prefpath = prefsFilePath();
  const std::string record = buildRecord();
  // Only ever replaced: a file that went away is not made again until the next
  // start writes its first-run record.
  if (!platform::GetFolderItem(prefpath).Exists()) return;
  // A failed write leaves the old file and prefchange set, so closing tries again.
  if (!writeRecordFile(record, *CryptOut)) return;
  refreshMainWindow();
  prefchange = false;
}

void App::subopen() {
  cryptout2 = keyedCipher();
  hideset = 0;
  logport = LockerPrefsRecord::kDefaultPort;
  logsmtpserver.clear();
  loguser.clear();
  logpass.clear();
  password.clear();
  prefpath = prefsFilePath();
  LockerPrefsRecord record = LockerPrefsRecord::firstRun(prefpath);
  record.blocklist = blocklist;
  record.ignorelist = ignorelist;
  record.prefcarry8 = prefcarry8;
  record.prefcarry9 = prefcarry9;
  record.logtoadd = logtoadd;
  writeRecordFile(record.join(), *cryptout2);
  nopass();
}

}  // namespace locker
