#pragma once

#include "platform/core/Date.h"

#include <QString>

#include <array>
#include <string>

namespace platform {
class ListBox;
}

namespace locker {

// The pop-up's only row while no launched application is offered.
inline const QString kNoOffer = QStringLiteral("Empty");

// A name may join a list only when it is not empty and holds nothing that
// would shift the preferences record's fields or the list's cells (the
// record's "<del>", TAB, CR, LF or another control character).
bool listNameAllowed(const QString& name);

// Two names are one application when they are equal ignoring letter case, as
// the launch guard compares them.
bool sameApplication(const QString& a, const QString& b);

// The first row of a one-column list whose name is `name`, -1 for none.
int rowNamed(const platform::ListBox& list, const QString& name);
// Takes every row whose name is `name` off a one-column list.
void removeRowsNamed(platform::ListBox& list, const QString& name);

// The list as the settings hold the lock and ignore lists, in row order; empty
// for no rows.
std::string appListString(const platform::ListBox& list);

// What "Protect Vorsel" keeps locked, in the order in which the names are
// added, logged and removed.
inline constexpr std::array<const char*, 2> kProtectedNames = {"Activity Monitor", "Terminal"};
// Whether `name` is one of kProtectedNames.
bool isProtectedName(const QString& name);

// The locker's own name, App.ShortVersion.
QString ownName();

// Appends one record to the event log while logging is on.
void logChange(const platform::Date& when, const QString& what, const char* by, const char* action);

}  // namespace locker
