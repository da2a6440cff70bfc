#pragma once

#include "platform/net/EmailMessage.h"

#include <string>

namespace locker {

inline constexpr const char* kAlertSubject = "Vorsel Log Alert";
inline constexpr const char* kClosingSubject = "Vorsel Log Closing Update";

// A mail of the log mailer: to each comma-separated part of `addresses`
// trimmed of blanks (empty parts too, in order), from the first of them that
// the mail can go to (a From header names the one sender), with the header
// "X-Mailer: Vorsel Log Mailer".
platform::EmailMessage logMail(const std::string& addresses, const char* subject,
                               const std::string& body);

}  // namespace locker
