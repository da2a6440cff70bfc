#include "locker/mail/LogMail.h"

#include "platform/core/Strings.h"

#include <QString>
#include <QStringList>

#include <algorithm>

namespace locker {

platform::EmailMessage logMail(const std::string& addresses, const char* subject,
                               const std::string& body) {
  platform::EmailMessage message;
  message.Subject = subject;
  message.BodyPlainText = body;
  message.Headers.AppendHeader("X-Mailer", "Vorsel Log Mailer");
  for (const QString& part : QString::fromStdString(addresses).split(','))
    message.AddRecipient(platform::Trim(part.toStdString()));
  // A part the message cannot go to cannot send it either.
  const auto& parts = message.Recipients();
  const auto sender = std::find_if(parts.begin(), parts.end(), [](const std::string& part) {
    return !part.empty() && platform::recipientProblem(part).empty();
  });
  message.FromAddress = sender != parts.end() ? *sender : parts.front();
  return message;
}

}  // namespace locker
