#pragma once

#include "cutter/settings/PrefsFile.h"
#include "cutter/settings/Settings.h"

namespace cutter {

// What the windows below the application object need of it: the split
// settings it holds and the file they are kept in.
class SettingsOwner {
 public:
  virtual Settings& settings() = 0;
  virtual PrefsFile& prefsFile() = 0;
  // Writes the settings held into the preferences file; false, after
  // telling the user, when it could not be replaced.
  virtual bool saveSettings() = 0;

  // The running program's application object.
  static SettingsOwner& current();

 protected:
  ~SettingsOwner() = default;
};

}  // namespace cutter
