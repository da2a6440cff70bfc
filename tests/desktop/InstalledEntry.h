#pragma once

#include <string>
#include <vector>

// A desktop entry installed in $XDG_DATA_HOME/applications for the life of the
// object; the constructor waits until the shared desktop entries hold it, the
// destructor until they no longer do.
class InstalledEntry {
 public:
  // `lines` follow "[Desktop Entry]" and "Type=Application". GIO lists an
  // entry only when its Exec program exists, so they name a real one.
  InstalledEntry(std::string id, const std::vector<std::string>& lines);
  ~InstalledEntry();
  InstalledEntry(const InstalledEntry&) = delete;
  InstalledEntry& operator=(const InstalledEntry&) = delete;

  const std::string& path() const { return path_; }
  // The shared entries saw it in time.
  bool seen() const { return seen_; }

 private:
  std::string id_;
  std::string path_;
  bool seen_ = false;
};
