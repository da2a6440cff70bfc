#pragma once

#include "platform/files/FolderItem.h"

#include <string>
#include <string_view>

namespace platform {

// The user's home folder: $HOME, else the password database's entry.
std::string homeDirectory();

// $XDG_CONFIG_HOME (when absolute), else ~/.config; created (0700) when missing.
FolderItem PreferencesFolder();

// $XDG_STATE_HOME (when absolute), else ~/.local/state: what a program keeps
// between runs that is no setting; created (0700) when missing.
FolderItem StateFolder();
// A private folder of this run (0700, named "<RunFolderPrefix>-<pid>-XXXXXX"
// by mkdtemp under TemporaryBase) created on first use, and again when it
// has gone, and removed with its content when the program ends normally.
// Invalid when it cannot be created.
FolderItem TemporaryFolder();
// $TMPDIR when it is a folder, else /tmp.
std::string TemporaryBase();
// The application's name ("talvenor" without one), "/" made "_".
std::string RunFolderPrefix();
// Makes a private folder of this run (0700, named
// "<lead><RunFolderPrefix>-<pid>-XXXXXX" by mkdtemp) in parent; its path, or
// empty with errno set when it cannot be made.
std::string makeRunFolder(const std::string& parent, std::string_view lead = {});

// The XDG desktop folder (user-dirs), else ~/Desktop; not created.
FolderItem DesktopFolder();

// $XDG_DATA_HOME (when absolute), else ~/.local/share; not created.
FolderItem ApplicationSupportFolder();

}  // namespace platform
