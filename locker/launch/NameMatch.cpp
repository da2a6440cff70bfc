#include "locker/launch/NameMatch.h"

#include <QString>

#include <string_view>

namespace locker {

bool sameName(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

bool listHasName(const std::string& list, const std::string& name) {
  bool found = false;
  std::string_view rest = list;
  while (true) {
    const std::size_t tab = rest.find('\t');
    found = sameName(std::string(rest.substr(0, tab)), name) || found;
    if (tab == std::string_view::npos) break;
    rest.remove_prefix(tab + 1);
  }
  return found;
}

bool listHasApplication(const std::string& list, const std::string& name, const std::string& role) {
  return listHasName(list, name) || (!role.empty() && listHasName(list, role));
}

}  // namespace locker
