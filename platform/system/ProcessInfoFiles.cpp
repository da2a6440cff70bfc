#include "platform/system/ProcessInfoFiles.h"

#include "platform/system/Pidfd.h"

#include <fcntl.h>
#include <linux/limits.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <ctime>

namespace platform::procfs {
namespace {

constexpr unsigned kPfKthread = 0x00200000;  // PF_KTHREAD in the stat flags field

std::string procPath(pid_t pid, const char* leaf) {
  return "/proc/" + std::to_string(pid) + "/" + leaf;
}

template <class Number>
bool parseNumber(std::string_view text, Number& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

std::vector<std::string_view> splitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    if (end > at) fields.push_back(text.substr(at, end - at));
    at = end;
  }
  return fields;
}

std::vector<std::string> splitNul(const std::string& data) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at < data.size()) {
    std::size_t end = data.find('\0', at);
    if (end == std::string::npos) end = data.size();
    parts.emplace_back(data, at, end - at);
    at = end + 1;
  }
  return parts;
}

std::string readLink(const std::string& path) {
  char buffer[PATH_MAX];
  ssize_t length = readlink(path.c_str(), buffer, sizeof buffer);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return {};
  return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace

std::optional<std::string> readSmallFile(const std::string& path, std::size_t limit) {
  OwnedFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return std::nullopt;
  std::string data;
  char buffer[4096];
  while (data.size() < limit) {
    ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    data.append(buffer, static_cast<std::size_t>(got));
  }
  return data;
}

std::optional<Stat> parseStat(std::string_view text) {
  std::size_t open = text.find('(');
  std::size_t close = text.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
    return std::nullopt;
  }
  Stat stat;
  if (!parseNumber(text.substr(0, open > 0 ? open - 1 : 0), stat.pid)) return std::nullopt;
  stat.comm = std::string(text.substr(open + 1, close - open - 1));
  std::string_view rest = text.substr(close + 1);
  while (!rest.empty() && (rest.back() == '\n' || rest.back() == ' ')) rest.remove_suffix(1);
  // rest[0] is field 3 (state); starttime is field 22.
  std::vector<std::string_view> fields = splitFields(rest);
  if (fields.size() < 20 || fields[0].size() != 1) return std::nullopt;
  stat.state = fields[0][0];
  unsigned flags = 0;
  if (!parseNumber(fields[1], stat.ppid) || !parseNumber(fields[6], flags) ||
      !parseNumber(fields[19], stat.startTime)) {
    return std::nullopt;
  }
  stat.kernelThread = (flags & kPfKthread) != 0;
  return stat;
}

std::optional<Stat> readStat(pid_t pid) {
  std::optional<std::string> text = readSmallFile(procPath(pid, "stat"), 4096);
  if (!text) return std::nullopt;
  return parseStat(*text);
}

std::optional<Uids> readUids(pid_t pid) {
  std::optional<std::string> text = readSmallFile(procPath(pid, "status"), 16384);
  if (!text) return std::nullopt;
  std::size_t line = text->find("\nUid:");
  if (line == std::string::npos) return std::nullopt;
  std::size_t end = text->find('\n', line + 1);
  std::string_view values(text->data() + line + 5,
                          (end == std::string::npos ? text->size() : end) - line - 5);
  std::string flat(values);
  for (char& c : flat) {
    if (c == '\t') c = ' ';
  }
  std::vector<std::string_view> fields = splitFields(flat);
  Uids uids;
  if (fields.size() < 2 || !parseNumber(fields[0], uids.real) ||
      !parseNumber(fields[1], uids.effective)) {
    return std::nullopt;
  }
  return uids;
}

std::optional<pid_t> readThreadGroup(pid_t pid) {
  std::optional<std::string> text = readSmallFile(procPath(pid, "status"), 16384);
  if (!text) return std::nullopt;
  std::size_t line = text->find("\nTgid:");
  if (line == std::string::npos) return std::nullopt;
  std::size_t end = text->find('\n', line + 1);
  std::string_view value(text->data() + line + 6,
                         (end == std::string::npos ? text->size() : end) - line - 6);
  while (!value.empty() && (value.front() == '\t' || value.front() == ' ')) value.remove_prefix(1);
  pid_t group = 0;
  if (!parseNumber(value, group)) return std::nullopt;
  return group;
}

bool isOwnProcess(pid_t pid) {
  std::optional<Uids> uids = readUids(pid);
  uid_t me = getuid();
  return uids && uids->real == me && uids->effective == me;
}

std::string readExecutable(pid_t pid) {
  std::string target = readLink(procPath(pid, "exe"));
  constexpr std::string_view kDeleted = " (deleted)";
  if (target.size() > kDeleted.size() && target.ends_with(kDeleted)) {
    target.resize(target.size() - kDeleted.size());
  }
  return target;
}

std::vector<std::string> readCommandLine(pid_t pid) {
  std::optional<std::string> data = readSmallFile(procPath(pid, "cmdline"), 65536);
  if (!data) return {};
  return splitNul(*data);
}

std::string readWorkingDirectory(pid_t pid) { return readLink(procPath(pid, "cwd")); }

std::vector<std::optional<std::string>> environmentValues(
    pid_t pid, const std::vector<std::string_view>& names) {
  std::vector<std::optional<std::string>> values(names.size());
  std::optional<std::string> data = readSmallFile(procPath(pid, "environ"), 1 << 20);
  if (!data) return values;
  for (const std::string& entry : splitNul(*data)) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::string_view name = names[i];
      if (!values[i] && entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
          entry[name.size()] == '=') {
        values[i] = entry.substr(name.size() + 1);
      }
    }
  }
  return values;
}

std::string readCgroup(pid_t pid) {
  std::optional<std::string> data = readSmallFile(procPath(pid, "cgroup"), 65536);
  if (!data) return {};
  std::string unified;
  std::string legacy;
  std::size_t at = 0;
  while (at < data->size()) {
    std::size_t end = data->find('\n', at);
    if (end == std::string::npos) end = data->size();
    std::string_view line(data->data() + at, end - at);
    if (line.starts_with("0::")) unified = line.substr(3);
    constexpr std::string_view kSystemd = ":name=systemd:";
    std::size_t mark = line.find(kSystemd);
    if (mark != std::string_view::npos) legacy = line.substr(mark + kSystemd.size());
    at = end + 1;
  }
  // A hybrid layout leaves the unified path at the root and keeps units in the legacy one.
  return unified.size() > 1 || legacy.empty() ? unified : legacy;
}

long ticksPerSecond() {
  static const long ticks = sysconf(_SC_CLK_TCK);
  return ticks > 0 ? ticks : 100;
}

std::uint64_t ticksSinceBoot() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  long tps = ticksPerSecond();
  return static_cast<std::uint64_t>(now.tv_sec) * static_cast<std::uint64_t>(tps) +
         static_cast<std::uint64_t>(now.tv_nsec) /
             (1000000000ull / static_cast<std::uint64_t>(tps));
}

}  // namespace platform::procfs
