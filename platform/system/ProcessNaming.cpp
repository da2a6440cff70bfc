#include "platform/system/ProcessNaming.h"

#include "platform/system/ElfBuildId.h"
#include "platform/system/Pidfd.h"
#include "platform/system/ProcessInfoFiles.h"
#include "platform/system/ProgramLoader.h"
#include "platform/system/X11Windows.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace platform {
namespace {

std::string fileNameOf(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string realPath(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string out(resolved);
  std::free(resolved);
  return out;
}

// systemd writes a byte it may not keep in a unit name as \xNN.
std::string unescapeUnit(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\\' && at + 3 < text.size() && text[at + 1] == 'x') {
      int value = 0;
      bool hex = true;
      for (std::size_t i = at + 2; i < at + 4; ++i) {
        char c = text[i];
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        hex = hex && digit >= 0;
        value = value * 16 + digit;
      }
      if (hex) {
        out.push_back(static_cast<char>(value));
        at += 3;
        continue;
      }
    }
    out.push_back(text[at]);
  }
  return out;
}

std::vector<std::string> splitDashes(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find('-', at);
    if (end == std::string_view::npos) end = text.size();
    parts.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

std::string joined(const std::vector<std::string>& parts, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) {
    if (i > from) out.push_back('-');
    out += parts[i];
  }
  return out;
}

// What the naming reads once from the process's environment.
struct LaunchEnvironment {
  std::optional<std::string> desktopFile;
  std::optional<std::string> desktopFilePid;
  std::optional<std::string> display;
};

LaunchEnvironment readLaunchEnvironment(pid_t pid) {
  std::vector<std::optional<std::string>> values = procfs::environmentValues(
      pid, {"GIO_LAUNCHED_DESKTOP_FILE", "GIO_LAUNCHED_DESKTOP_FILE_PID", "DISPLAY"});
  return {std::move(values[0]), std::move(values[1]), std::move(values[2])};
}

const DesktopEntry* byLaunchEnvironment(pid_t pid, const LaunchEnvironment& environment,
                                        const DesktopEntries::Snapshot& entries) {
  // A child inherits the variables; only the launched process itself counts.
  if (!environment.desktopFile || !environment.desktopFilePid ||
      *environment.desktopFilePid != std::to_string(pid)) {
    return nullptr;
  }
  return entries.byFilename(realPath(*environment.desktopFile));
}

const DesktopEntry* byScope(std::string_view cgroup, const DesktopEntries::Snapshot& entries) {
  std::size_t slash = cgroup.rfind('/');
  std::string_view unit = cgroup.substr(slash == std::string_view::npos ? 0 : slash + 1);
  for (const std::string& id : desktopIdsOfUnit(unit)) {
    if (const DesktopEntry* entry = entries.byId(id + ".desktop")) return entry;
  }
  return nullptr;
}

// An interpreter's script, resolved against the process's working directory.
std::string scriptOf(pid_t pid, const std::vector<std::string>& commandLine) {
  std::string script = scriptArgument(commandLine);
  if (script.empty()) return {};
  if (!script.starts_with('/')) {
    std::string cwd = procfs::readWorkingDirectory(pid);
    if (cwd.empty()) return {};
    script = cwd + "/" + script;
  }
  return realPath(script);
}

bool sameBytes(int a, int b, std::uint64_t size) {
  std::array<char, 65536> left{}, right{};
  for (std::uint64_t at = 0; at < size;) {
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(left.size(), size - at));
    if (::pread(a, left.data(), wanted, static_cast<off_t>(at)) != static_cast<ssize_t>(wanted) ||
        ::pread(b, right.data(), wanted, static_cast<off_t>(at)) != static_cast<ssize_t>(wanted) ||
        std::memcmp(left.data(), right.data(), wanted) != 0)
      return false;
    at += wanted;
  }
  return true;
}

// An open program file as a copy is told by.
struct ProgramFile {
  int fd;
  struct stat status;
  std::string buildId;  // read on demand when empty
};

// One program under two names: the same file, the same build (what a byte
// added or patched outside the code leaves alone), or, without build ids,
// the same bytes.
bool sameProgram(const ProgramFile& running, ProgramFile original) {
  if (running.status.st_dev == original.status.st_dev &&
      running.status.st_ino == original.status.st_ino)
    return true;
  if (original.buildId.empty()) original.buildId = elfBuildId(original.fd);
  if (!running.buildId.empty() && !original.buildId.empty())
    return running.buildId == original.buildId;
  return running.status.st_size == original.status.st_size &&
         sameBytes(running.fd, original.fd, static_cast<std::uint64_t>(running.status.st_size));
}

// The system's own program folders: a program there is what it is, even
// when a watched program is a copy of it.
bool installedLocation(std::string_view path) {
  for (std::string_view folder : {"/usr/", "/bin/", "/sbin/", "/lib", "/opt/"}) {
    if (path.starts_with(folder)) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> desktopIdsOfUnit(std::string_view unit) {
  constexpr std::string_view kPrefix = "app-";
  bool scope = unit.ends_with(".scope");
  bool service = unit.ends_with(".service");
  if (!unit.starts_with(kPrefix) || (!scope && !service)) return {};
  std::string_view body = unit.substr(kPrefix.size());
  body.remove_suffix(scope ? 6 : 8);
  if (service) body = body.substr(0, body.find('@'));
  std::vector<std::string> parts = splitDashes(body);
  // A scope ends in a random part; a service carries it after '@' instead.
  if (scope && parts.size() >= 2) parts.pop_back();
  std::vector<std::string> ids;
  auto add = [&](std::string id) {
    id = unescapeUnit(id);
    if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  };
  // The escaped form: [launcher-]id. Older launchers left dashes in the id unescaped.
  add(parts.back());
  if (parts.size() >= 2) add(joined(parts, 1, parts.size()));
  add(joined(parts, 0, parts.size()));
  return ids;
}

ProcessName nameProcess(pid_t pid) {
  return nameProcess(pid, *DesktopEntries::shared().snapshot(), &X11Windows::shared());
}

ProcessName nameProcess(pid_t pid, const DesktopEntries::Snapshot& entries, X11Windows* windows) {
  ProcessName result;
  std::optional<procfs::Stat> stat = procfs::readStat(pid);
  if (!stat) return result;
  std::string exe = stat->kernelThread ? std::string() : procfs::readExecutable(pid);
  std::vector<std::string> commandLine =
      stat->kernelThread ? std::vector<std::string>() : procfs::readCommandLine(pid);
  // Inside exec the new program's arguments are not in place yet; a zombie has none.
  result.settled = stat->kernelThread || stat->state == 'Z' || !commandLine.empty();
  // A program loader run as a program runs the program it is given, as an interpreter its script.
  bool interpreted = !exe.empty() && (isScriptInterpreter(fileNameOf(exe)) || isProgramLoader(exe));
  std::string script = interpreted ? scriptOf(pid, commandLine) : std::string();
  result.executable = script.empty() ? exe : script;
  result.name = result.executable.empty() ? stat->comm : fileNameOf(result.executable);
  // Other users' processes and kernel threads are never applications.
  if (stat->kernelThread || !procfs::isOwnProcess(pid)) return result;

  const LaunchEnvironment environment = readLaunchEnvironment(pid);
  const std::string cgroup = procfs::readCgroup(pid);
  result.session = {loginSessionOfCgroup(cgroup), displayOf(environment.display.value_or(""))};

  std::vector<X11Windows::ClientWindow> owned;
  if (windows) owned = windows->windowsOf(pid);
  result.hasWindow = !owned.empty();

  const DesktopEntry* entry = nullptr;
  auto tryRule = [&](ProcessName::Rule rule, auto&& find) {
    if (entry) return;
    entry = find();
    if (entry) result.rule = rule;
  };
  tryRule(ProcessName::Rule::LaunchEnvironment,
          [&] { return byLaunchEnvironment(pid, environment, entries); });
  tryRule(ProcessName::Rule::Scope, [&] { return byScope(cgroup, entries); });
  tryRule(ProcessName::Rule::WindowClass, [&]() -> const DesktopEntry* {
    for (const X11Windows::ClientWindow& window : owned) {
      if (const DesktopEntry* found = entries.byWindowClass(window.className)) return found;
      if (const DesktopEntry* found = entries.byWindowClass(window.instanceName)) return found;
    }
    return nullptr;
  });
  tryRule(ProcessName::Rule::Executable, [&]() -> const DesktopEntry* {
    // An interpreter's own executable names nothing: its script does.
    if (interpreted && script.empty()) return nullptr;
    return entries.byExecutable(result.executable);
  });
  tryRule(ProcessName::Rule::CommandName, [&]() -> const DesktopEntry* {
    if (isScriptInterpreter(stat->comm)) return nullptr;
    return entries.byCommandName(stat->comm);
  });

  if (entry) {
    result.name = entry->name;
    result.desktopId = entry->id;
    result.role = entry->role;
  }
  result.isApplication = entry != nullptr || result.hasWindow;
  if (result.isApplication) result.type = "APPL";
  return result;
}

void nameAsCopy(pid_t pid, ProcessName& name, const std::vector<std::string>& programs,
                const DesktopEntries::Snapshot& entries) {
  if (name.rule != ProcessName::Rule::None || name.executable.empty() ||
      installedLocation(name.executable) || isScriptInterpreter(fileNameOf(name.executable)))
    return;
  char path[32];
  std::snprintf(path, sizeof path, "/proc/%d/exe", static_cast<int>(pid));
  OwnedFd exe(::open(path, O_RDONLY | O_CLOEXEC));
  struct stat seen {};
  if (!exe.valid() || ::fstat(exe.get(), &seen) != 0 || !S_ISREG(seen.st_mode)) return;
  const std::string seenBuild = elfBuildId(exe.get());
  const DesktopEntry* found = nullptr;
  std::string copied;
  for (const std::string& program : programs) {
    OwnedFd original(::open(program.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat kept {};
    if (!original.valid() || ::fstat(original.get(), &kept) != 0) continue;
    const DesktopEntry* entry = entries.byExecutable(program);
    if (entry == nullptr || (found != nullptr && found->name == entry->name)) continue;
    if (!sameProgram({exe.get(), seen, seenBuild}, {original.get(), kept, {}})) continue;
    // Bytes that programs of different applications share name none of them.
    if (found != nullptr) return;
    found = entry;
    copied = program;
  }
  if (found == nullptr) return;
  name.name = found->name;
  name.desktopId = found->id;
  name.role = found->role;
  name.isApplication = true;
  name.type = "APPL";
  name.rule = ProcessName::Rule::Copy;
  name.copyOf = copied;
}

}  // namespace platform
