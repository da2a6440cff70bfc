#include "locker/launch/NameMatch.h"

#include "locker/core/NameList.h"

#include <QString>

#include <algorithm>

namespace locker {

bool sameName(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

bool namesHold(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& held) { return sameName(held, name); });
}

bool listHasName(const std::string& list, const std::string& name) {
  for (const std::string& listed : namesOfList(list)) {
    if (sameName(listed, name)) return true;
  }
  return false;
}

bool listHasApplication(const std::string& list, const std::string& name, const std::string& role) {
  return listHasName(list, name) || (!role.empty() && listHasName(list, role));
}

}  // namespace locker
