#include "MailServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

#include <filesystem>
#include <stdexcept>

namespace settingstest {
namespace {

QString scriptPath() {
  const std::filesystem::path here = std::filesystem::path(__FILE__).parent_path();
  return QString::fromStdString((here / "../../platform/net/smtp_server.py").string());
}

// The system's interpreter, which has aiosmtpd, before any other on PATH.
QString python() {
  return QFileInfo::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3")
                                               : QStringLiteral("python3");
}

}  // namespace

MailServer::MailServer() {
  if (!folder_.isValid()) throw std::runtime_error("no temporary folder");
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start(python(), {scriptPath(), folder_.path()});
  if (!process_.waitForStarted(kPatienceMs)) throw std::runtime_error("python3 did not start");
  while (!process_.canReadLine()) {
    if (!process_.waitForReadyRead(kPatienceMs))
      throw std::runtime_error("the SMTP server did not say its port");
  }
  const QByteArray line = process_.readLine().trimmed();
  if (!line.startsWith("PORT ")) throw std::runtime_error("unexpected: " + line.toStdString());
  port_ = line.mid(5).toInt();
}

MailServer::~MailServer() {
  process_.kill();
  process_.waitForFinished(kPatienceMs);
}

std::vector<MailServer::Message> MailServer::messages() const {
  std::vector<Message> found;
  const QDir dir(folder_.path());
  // Saved as message-1.json, message-2.json, ... in the order received.
  for (int number = 1;; ++number) {
    QFile file(dir.filePath(QStringLiteral("message-%1.json").arg(number)));
    if (!file.open(QIODevice::ReadOnly)) break;
    const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
    Message message;
    message.mailFrom = record["mail_from"].toString().toStdString();
    for (const QJsonValue& to : record["rcpt_tos"].toArray())
      message.rcptTos.push_back(to.toString().toStdString());
    message.data = record["data"].toString().toStdString();
    found.push_back(std::move(message));
  }
  return found;
}

int closedPort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("no free port");
  return probe.serverPort();
}

std::string headerOf(const std::string& message, const std::string& name) {
  const std::string headers = message.substr(0, message.find("\r\n\r\n") + 2);
  const std::string key = "\r\n" + name + ": ";
  const std::size_t at = ("\r\n" + headers).find(key);
  if (at == std::string::npos) return {};
  const std::size_t start = at + key.size() - 2;
  return headers.substr(start, headers.find("\r\n", start) - start);
}

std::string bodyOf(const std::string& message) {
  const std::size_t split = message.find("\r\n\r\n");
  return split == std::string::npos ? std::string() : message.substr(split + 4);
}

}  // namespace settingstest
