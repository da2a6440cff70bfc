#pragma once

#include "platform/net/EmailMessage.h"

#include <string>

namespace locker {

inline constexpr const char* kAlertSubject = "Vorsel Log Alert";
inline constexpr const char* kClosingSubject = "Vorsel Log Closing Update";

// A mail of the log mailer: from `addresses` exactly as the user typed them,
// to each comma-separated part of them trimmed of blanks (empty parts too, in
// order), with the header "X-Mailer: Vorsel Log Mailer".
platform::EmailMessage logMail(const std::string& addresses, const char* subject,
                               const std::string& body);

}  // namespace locker
