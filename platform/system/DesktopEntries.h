#pragma once

#include <QObject>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

// One installed application, as its desktop entry describes it. Paths are
// resolved (PATH search, symbolic links) so they compare with /proc/<pid>/exe.
struct DesktopEntry {
  std::string id;              // desktop id, e.g. "org.gnome.Terminal.desktop"
  std::string name;            // Name, in the user's language
  std::string filename;        // the entry's file
  std::string executable;      // the Exec program, after `env` and its settings
  std::string script;          // when the Exec program is an interpreter: the script it runs
  std::string tryExec;         // TryExec, when set
  std::string commandName;     // what comm shows for it: the program's (or script's) file name
  std::string startupWMClass;  // StartupWMClass, when set
  std::vector<std::string> categories;
  std::string role;       // "Terminal", "Activity Monitor", "Finder" or empty, by category
  bool shown = true;      // listed in menus (not NoDisplay, shown in this desktop)
  bool usersOwn = false;  // read from the user's own data folder ($XDG_DATA_HOME)
};

// The entry in the desktop file at `path`, read as the installed ones are;
// none when GIO refuses the file (not an application, hidden, TryExec missing).
std::optional<DesktopEntry> readDesktopEntry(const std::string& path);

// Interpreters whose own executable says nothing: the script they run names them.
bool isScriptInterpreter(std::string_view fileName);

// The script an interpreter's argument vector runs: its first argument that is
// not an option. Empty for code given inline (-c, -e, -m).
std::string scriptArgument(const std::vector<std::string>& argv);

// The installed applications, read through GIO and read again whenever an entry
// is added, changed or removed. Main thread only.
class DesktopEntries : public QObject {
  Q_OBJECT
 public:
  // The entries of one moment, with the lookups the naming function needs.
  class Snapshot {
   public:
    explicit Snapshot(std::vector<DesktopEntry> entries, std::vector<DesktopEntry> shadowed = {});

    const std::vector<DesktopEntry>& entries() const { return entries_; }
    // The installed entries that the desktop does not list because an entry
    // of the same id comes first (the user's own, most often): they name no
    // process, yet the programs they point to are still installed under
    // their names.
    const std::vector<DesktopEntry>& shadowed() const { return shadowed_; }
    const DesktopEntry* byId(std::string_view id) const;
    const DesktopEntry* byFilename(std::string_view path) const;
    // An entry whose TryExec, Exec program or (for interpreters) script is this
    // resolved path; none when entries of different applications share it.
    const DesktopEntry* byExecutable(std::string_view path) const;
    const DesktopEntry* byCommandName(std::string_view comm) const;
    // StartupWMClass, compared without regard to case.
    const DesktopEntry* byWindowClass(std::string_view windowClass) const;

   private:
    using Index = std::unordered_map<std::string, std::size_t>;
    void addUnique(Index& index, std::unordered_set<std::string>& shared, const std::string& key,
                   std::size_t at);
    const DesktopEntry* find(const Index& index, std::string_view key) const;

    std::vector<DesktopEntry> entries_;
    std::vector<DesktopEntry> shadowed_;
    Index byId_, byFilename_, byExecutable_, byCommandName_, byWindowClass_;
    std::unordered_set<std::string> sharedExecutables_, sharedCommandNames_;
  };

  // The process-wide list, loaded on first use.
  static DesktopEntries& shared();

  DesktopEntries();
  ~DesktopEntries() override;

  std::shared_ptr<const Snapshot> snapshot() const { return snapshot_; }
  // Reads the entries again now (GIO already notices changed folders itself).
  void refresh();

 signals:
  void changed();

 private:
  struct Monitor;
  std::shared_ptr<const Snapshot> snapshot_;
  std::unique_ptr<Monitor> monitor_;
};

}  // namespace platform
