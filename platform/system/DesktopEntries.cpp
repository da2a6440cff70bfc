// GIO first: its headers use `signals` as a name, which Qt defines as a keyword.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "platform/system/DesktopEntries.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <unordered_set>

namespace platform {
namespace {

std::string fileNameOf(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string realPath(const std::string& path) {
  if (path.empty()) return {};
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string out(resolved);
  std::free(resolved);
  return out;
}

// A program named in an entry, found the way a launcher finds it.
std::string resolveProgram(const std::string& program) {
  if (program.empty()) return {};
  gchar* found = g_find_program_in_path(program.c_str());
  if (!found) return {};
  std::string out = realPath(found);
  g_free(found);
  return out;
}

std::vector<std::string> parseArgv(const char* line) {
  std::vector<std::string> argv;
  if (!line || !*line) return argv;
  gint argc = 0;
  gchar** parsed = nullptr;
  if (!g_shell_parse_argv(line, &argc, &parsed, nullptr)) return argv;
  for (gint i = 0; i < argc; ++i) argv.emplace_back(parsed[i]);
  g_strfreev(parsed);
  return argv;
}

// `env [-i] [NAME=value ...] program ...` runs program.
void dropEnvPrefix(std::vector<std::string>& argv) {
  if (argv.empty() || fileNameOf(argv[0]) != "env") return;
  std::size_t at = 1;
  while (at < argv.size() &&
         (argv[at].starts_with('-') || argv[at].find('=') != std::string::npos)) {
    ++at;
  }
  argv.erase(argv.begin(), argv.begin() + static_cast<std::ptrdiff_t>(at));
}

std::vector<std::string> splitCategories(const char* text) {
  std::vector<std::string> out;
  if (!text) return out;
  std::string_view rest(text);
  while (!rest.empty()) {
    std::size_t end = rest.find(';');
    std::string_view one = rest.substr(0, end);
    if (!one.empty()) out.emplace_back(one);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return out;
}

// The original platform's role names, found by category.
std::string roleOf(const std::vector<std::string>& categories) {
  auto has = [&](std::string_view category) {
    return std::find(categories.begin(), categories.end(), category) != categories.end();
  };
  if (has("TerminalEmulator")) return "Terminal";
  if (has("FileManager")) return "Finder";
  if (has("System") && has("Monitor")) return "Activity Monitor";
  return {};
}

std::string stringKey(GDesktopAppInfo* info, const char* key) {
  gchar* value = g_desktop_app_info_get_string(info, key);
  std::string out = value ? value : "";
  g_free(value);
  return out;
}

// The user's own applications folder, with a closing slash.
std::string usersApplicationsFolder() {
  return std::string(g_get_user_data_dir()) + "/applications/";
}

DesktopEntry entryOf(GDesktopAppInfo* info) {
  GAppInfo* app = G_APP_INFO(info);
  DesktopEntry entry;
  const char* id = g_app_info_get_id(app);
  const char* name = g_app_info_get_name(app);
  const char* filename = g_desktop_app_info_get_filename(info);
  const char* wmClass = g_desktop_app_info_get_startup_wm_class(info);
  entry.id = id ? id : "";
  entry.name = name ? name : "";
  entry.filename = filename ? realPath(filename) : "";
  // Where it was found, not where a link leads: the user may link anywhere.
  entry.usersOwn = filename && std::string_view(filename).starts_with(usersApplicationsFolder());
  entry.startupWMClass = wmClass ? wmClass : "";
  entry.categories = splitCategories(g_desktop_app_info_get_categories(info));
  entry.role = roleOf(entry.categories);
  entry.shown = g_app_info_should_show(app);

  std::string tryExec = stringKey(info, G_KEY_FILE_DESKTOP_KEY_TRY_EXEC);
  if (!tryExec.empty() && !isScriptInterpreter(fileNameOf(tryExec))) {
    entry.tryExec = resolveProgram(tryExec);
  }
  std::vector<std::string> argv = parseArgv(g_app_info_get_commandline(app));
  dropEnvPrefix(argv);
  if (!argv.empty()) {
    entry.executable = resolveProgram(argv[0]);
    entry.commandName = fileNameOf(argv[0]);
    if (isScriptInterpreter(entry.commandName)) {
      std::string script = scriptArgument(argv);
      // comm of a script started by its #! line is the script's file name.
      entry.script = script.starts_with('/') ? realPath(script) : std::string();
      entry.commandName = script.empty() ? entry.commandName : fileNameOf(script);
    }
  }
  return entry;
}

std::vector<DesktopEntry> loadEntries() {
  std::vector<DesktopEntry> entries;
  GList* all = g_app_info_get_all();
  for (GList* item = all; item; item = item->next) {
    if (G_IS_DESKTOP_APP_INFO(item->data)) {
      entries.push_back(entryOf(G_DESKTOP_APP_INFO(item->data)));
    }
  }
  g_list_free_full(all, g_object_unref);
  // Entries shown in menus win lookups over hidden helpers that share a key.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const DesktopEntry& a, const DesktopEntry& b) { return a.shown > b.shown; });
  return entries;
}

// The entries of the system's data folders that GIO does not list because
// an entry of the same id comes before them. An entry it leaves out for
// another cause (its program missing, Hidden) does not load here either.
std::vector<DesktopEntry> loadShadowedEntries(const std::vector<DesktopEntry>& listed) {
  std::unordered_set<std::string> seen;
  for (const DesktopEntry& entry : listed) seen.insert(entry.filename);
  std::vector<DesktopEntry> shadowed;
  for (const gchar* const* dataFolder = g_get_system_data_dirs(); *dataFolder; ++dataFolder) {
    const std::filesystem::path folder = std::filesystem::path(*dataFolder) / "applications";
    std::error_code error;
    for (auto file = std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::skip_permission_denied, error);
         !error && file != std::filesystem::recursive_directory_iterator(); file.increment(error)) {
      if (file->path().extension() != ".desktop" || !file->is_regular_file(error)) continue;
      if (!seen.insert(realPath(file->path().string())).second) continue;
      std::optional<DesktopEntry> entry = readDesktopEntry(file->path());
      if (!entry) continue;
      // Its desktop id: the path under the folder, with '-' for '/'.
      entry->id = std::filesystem::relative(file->path(), folder, error).string();
      std::replace(entry->id.begin(), entry->id.end(), '/', '-');
      shadowed.push_back(std::move(*entry));
    }
  }
  return shadowed;
}

}  // namespace

std::optional<DesktopEntry> readDesktopEntry(const std::string& path) {
  GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(path.c_str());
  if (!info) return std::nullopt;
  DesktopEntry entry = entryOf(info);
  g_object_unref(info);
  return entry;
}

bool isScriptInterpreter(std::string_view fileName) {
  static const std::unordered_set<std::string_view> kNames = {"sh",   "bash", "dash",
                                                              "perl", "node", "java"};
  return kNames.contains(fileName) || fileName.starts_with("python");
}

std::string scriptArgument(const std::vector<std::string>& argv) {
  // Options that take the next argument as their value.
  static const std::unordered_set<std::string_view> kWithValue = {
      "-W", "-X", "-o", "-r", "--require", "-cp", "-classpath", "--class-path", "--module-path"};
  // Options after which the code is inline, not in a file.
  static const std::unordered_set<std::string_view> kInline = {"-c", "-e",      "-m", "--eval",
                                                               "-E", "--print", "-p"};
  for (std::size_t at = 1; at < argv.size(); ++at) {
    const std::string& arg = argv[at];
    if (arg == "--") return at + 1 < argv.size() ? argv[at + 1] : std::string();
    if (arg.empty() || arg[0] != '-' || arg == "-") return arg == "-" ? std::string() : arg;
    if (kInline.contains(arg)) return {};
    if (kWithValue.contains(arg)) ++at;
  }
  return {};
}

DesktopEntries::Snapshot::Snapshot(std::vector<DesktopEntry> entries,
                                   std::vector<DesktopEntry> shadowed)
    : entries_(std::move(entries)), shadowed_(std::move(shadowed)) {
  for (std::size_t at = 0; at < entries_.size(); ++at) {
    const DesktopEntry& entry = entries_[at];
    byId_.emplace(entry.id, at);
    if (!entry.filename.empty()) byFilename_.emplace(entry.filename, at);
    if (!entry.tryExec.empty()) addUnique(byExecutable_, sharedExecutables_, entry.tryExec, at);
    if (!entry.script.empty()) {
      addUnique(byExecutable_, sharedExecutables_, entry.script, at);
    } else if (!entry.executable.empty() && !isScriptInterpreter(entry.commandName)) {
      addUnique(byExecutable_, sharedExecutables_, entry.executable, at);
    }
    if (!entry.commandName.empty()) {
      // comm holds at most 15 bytes.
      addUnique(byCommandName_, sharedCommandNames_, entry.commandName.substr(0, 15), at);
    }
    if (!entry.startupWMClass.empty()) byWindowClass_.emplace(lowered(entry.startupWMClass), at);
  }
}

void DesktopEntries::Snapshot::addUnique(Index& index, std::unordered_set<std::string>& shared,
                                         const std::string& key, std::size_t at) {
  auto [found, inserted] = index.emplace(key, at);
  // One program behind entries of different applications (a sandbox runner, a
  // generic launcher) names none of them.
  if (!inserted && entries_[found->second].name != entries_[at].name) shared.insert(key);
}

const DesktopEntry* DesktopEntries::Snapshot::find(const Index& index, std::string_view key) const {
  auto found = index.find(std::string(key));
  return found == index.end() ? nullptr : &entries_[found->second];
}

const DesktopEntry* DesktopEntries::Snapshot::byId(std::string_view id) const {
  return find(byId_, id);
}

const DesktopEntry* DesktopEntries::Snapshot::byFilename(std::string_view path) const {
  return find(byFilename_, path);
}

const DesktopEntry* DesktopEntries::Snapshot::byExecutable(std::string_view path) const {
  if (path.empty() || sharedExecutables_.contains(std::string(path))) return nullptr;
  return find(byExecutable_, path);
}

const DesktopEntry* DesktopEntries::Snapshot::byCommandName(std::string_view comm) const {
  if (comm.empty() || sharedCommandNames_.contains(std::string(comm))) return nullptr;
  return find(byCommandName_, comm);
}

const DesktopEntry* DesktopEntries::Snapshot::byWindowClass(std::string_view windowClass) const {
  if (windowClass.empty()) return nullptr;
  return find(byWindowClass_, lowered(windowClass));
}

// GIO's change notice arrives through the GLib main context, which Qt's event
// loop runs when it is built on GLib; otherwise a slow timer runs it.
struct DesktopEntries::Monitor {
  GAppInfoMonitor* monitor = nullptr;
  gulong handler = 0;
  QTimer contextPump;

  ~Monitor() {
    if (monitor) {
      g_signal_handler_disconnect(monitor, handler);
      g_object_unref(monitor);
    }
  }
};

DesktopEntries& DesktopEntries::shared() {
  static DesktopEntries instance;
  return instance;
}

DesktopEntries::DesktopEntries() : monitor_(std::make_unique<Monitor>()) {
  refresh();
  monitor_->monitor = g_app_info_monitor_get();
  monitor_->handler = g_signal_connect_swapped(
      monitor_->monitor, "changed",
      G_CALLBACK(+[](DesktopEntries* self, GAppInfoMonitor*) { self->refresh(); }), this);
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (dispatcher && !dispatcher->inherits("QEventDispatcherGlib")) {
    connect(&monitor_->contextPump, &QTimer::timeout, this, [] {
      while (g_main_context_iteration(nullptr, FALSE)) {
      }
    });
    monitor_->contextPump.start(2000);
  }
}

DesktopEntries::~DesktopEntries() = default;

void DesktopEntries::refresh() {
  std::vector<DesktopEntry> entries = loadEntries();
  std::vector<DesktopEntry> shadowed = loadShadowedEntries(entries);
  snapshot_ = std::make_shared<const Snapshot>(std::move(entries), std::move(shadowed));
  emit changed();
}

}  // namespace platform
