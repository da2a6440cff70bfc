#include "locker/core/NameList.h"

namespace locker {

std::vector<std::string> namesOfList(std::string_view list) {
  std::vector<std::string> names;
  for (std::size_t tab = list.find('\t'); tab != std::string_view::npos; tab = list.find('\t')) {
    names.emplace_back(list.substr(0, tab));
    list.remove_prefix(tab + 1);
  }
  return names;
}

std::string listOfNames(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) {
    list += name;
    list += '\t';
  }
  return list;
}

}  // namespace locker
