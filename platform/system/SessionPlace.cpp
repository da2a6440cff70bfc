#include "platform/system/SessionPlace.h"

#include "platform/system/ProcessInfoFiles.h"

#include <unistd.h>

#include <cstdlib>

namespace platform {

SessionPlace SessionPlace::own() {
  // The cgroup of a running program only changes when something moves it.
  static const std::string session = loginSessionOfCgroup(procfs::readCgroup(getpid()));
  const char* display = std::getenv("DISPLAY");
  return {session, displayOf(display ? display : "")};
}

bool SessionPlace::holds(const SessionPlace& other) const {
  const bool bothInLogin = !loginSession.empty() && !other.loginSession.empty();
  if (bothInLogin && loginSession != other.loginSession) return false;
  if (other.display == display) return true;
  return other.display.empty() && bothInLogin;
}

std::string displayOf(std::string_view value) {
  const std::size_t colon = value.rfind(':');
  if (colon == std::string_view::npos) return {};
  std::string_view host = value.substr(0, colon);
  std::string_view number = value.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return {};
  if (host == "unix") host = {};
  return std::string(host) + ":" + std::string(number);
}

std::string loginSessionOfCgroup(std::string_view path) {
  constexpr std::string_view kPrefix = "session-";
  constexpr std::string_view kSuffix = ".scope";
  std::size_t at = 0;
  while (at <= path.size()) {
    std::size_t end = path.find('/', at);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(at, end - at);
    if (part.size() > kPrefix.size() + kSuffix.size() && part.starts_with(kPrefix) &&
        part.ends_with(kSuffix)) {
      part.remove_prefix(kPrefix.size());
      part.remove_suffix(kSuffix.size());
      return std::string(part);
    }
    at = end + 1;
  }
  return {};
}

}  // namespace platform
