#include "locker/mail/LogMail.h"

#include "platform/core/Strings.h"

#include <QString>
#include <QStringList>

namespace locker {

platform::EmailMessage logMail(const std::string& addresses, const char* subject,
                               const std::string& body) {
  platform::EmailMessage message;
  message.Subject = subject;
  message.BodyPlainText = body;
  message.Headers.AppendHeader("X-Mailer", "Vorsel Log Mailer");
  for (const QString& part : QString::fromStdString(addresses).split(','))
    message.AddRecipient(platform::Trim(part.toStdString()));
  message.FromAddress = message.Recipients().front();
  return message;
}

}  // namespace locker
