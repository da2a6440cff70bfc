#include "locker/mainwindow/ListNames.h"

#include "locker/core/FieldText.h"
#include "locker/core/NameList.h"
#include "locker/launch/LogEntry.h"
#include "locker/launch/NameMatch.h"
#include "locker/windowbase/LockerProgram.h"
#include "platform/ui/ListBox.h"

#include <algorithm>

namespace locker {

bool listNameAllowed(const QString& name) {
  return !name.isEmpty() && fieldTextAllowed(name.toStdString());
}

bool sameApplication(const QString& a, const QString& b) {
  return sameName(a.toStdString(), b.toStdString());
}

int rowNamed(const platform::ListBox& list, const QString& name) {
  for (int row = 0; row < list.ListCount(); ++row) {
    if (sameApplication(list.Cell(row, 0), name)) return row;
  }
  return -1;
}

void removeRowsNamed(platform::ListBox& list, const QString& name) {
  for (int row = 0; row < list.ListCount();) {
    if (sameApplication(list.Cell(row, 0), name)) {
      list.RemoveRow(row);
    } else {
      ++row;
    }
  }
}

std::string appListString(const platform::ListBox& list) {
  std::vector<std::string> names;
  for (int row = 0; row < list.ListCount(); ++row) {
    const QString name = list.Cell(row, 0);
    // Every way into a list refuses such a name; one that got in regardless
    // is left out rather than let it split the stored list or record.
    if (listNameAllowed(name)) names.push_back(name.toStdString());
  }
  return listOfNames(names);
}

bool isProtectedName(const QString& name) {
  return std::ranges::any_of(kProtectedNames, [&name](const char* protectedName) {
    return sameApplication(name, QString::fromLatin1(protectedName));
  });
}

QString ownName() { return QString::fromStdString(LockerProgram::current().ShortVersion()); }

void logChange(const platform::Date& when, const QString& what, const char* by,
               const char* action) {
  appendLog(LockerProgram::current(), {when, what.toStdString(), by, action});
}

}  // namespace locker
