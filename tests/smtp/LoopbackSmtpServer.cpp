#include "tests/smtp/LoopbackSmtpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

#include <algorithm>
#include <stdexcept>

namespace {

// How long the server may take to start or to stop.
constexpr int kPatienceMs = 20000;

QString scriptPath() { return QStringLiteral(SMTP_SERVER_SCRIPT); }

// The system's interpreter, which has aiosmtpd, before any other on PATH.
QString python() {
  return QFileInfo::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3")
                                               : QStringLiteral("python3");
}

// The saved files of one kind, oldest first.
std::vector<QJsonObject> records(const QString& folder, const QString& kind) {
  QDir dir(folder);
  QStringList names = dir.entryList({kind + "-*.json"}, QDir::Files);
  const auto number = [&kind](const QString& name) {
    return name.mid(kind.size() + 1).chopped(5).toInt();
  };
  std::sort(names.begin(), names.end(),
            [&](const QString& a, const QString& b) { return number(a) < number(b); });
  std::vector<QJsonObject> found;
  for (const QString& name : names) {
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::ReadOnly))
      found.push_back(QJsonDocument::fromJson(file.readAll()).object());
  }
  return found;
}

}  // namespace

LoopbackSmtpServer::LoopbackSmtpServer(const QStringList& options) {
  if (!folder_.isValid()) throw std::runtime_error("no temporary folder");
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start(python(), QStringList{scriptPath(), folder_.path()} + options);
  if (!process_.waitForStarted(kPatienceMs)) throw std::runtime_error("python3 did not start");
  while (!process_.canReadLine()) {
    if (!process_.waitForReadyRead(kPatienceMs))
      throw std::runtime_error("the SMTP server did not say its port");
  }
  const QByteArray line = process_.readLine().trimmed();
  if (!line.startsWith("PORT ")) throw std::runtime_error("unexpected: " + line.toStdString());
  port_ = line.mid(5).toInt();
}

LoopbackSmtpServer::~LoopbackSmtpServer() {
  process_.kill();
  process_.waitForFinished(kPatienceMs);
}

std::string LoopbackSmtpServer::certificate() const {
  return QDir(folder_.path()).filePath("cert.pem").toStdString();
}

std::vector<LoopbackSmtpServer::Message> LoopbackSmtpServer::messages() const {
  std::vector<Message> found;
  for (const QJsonObject& record : records(folder_.path(), "message")) {
    Message message;
    message.mailFrom = record["mail_from"].toString().toStdString();
    for (const QJsonValue& to : record["rcpt_tos"].toArray())
      message.rcptTos.push_back(to.toString().toStdString());
    message.tls = record["tls"].toBool();
    message.login = record["login"].toString().toStdString();
    message.data = record["data"].toString().toStdString();
    const QJsonObject strict = record["strict"].toObject();
    message.strict.error = strict["error"].toString().toStdString();
    for (const QJsonValue& address : strict["from"].toArray())
      message.strict.from.push_back(address.toString().toStdString());
    for (const QJsonValue& address : strict["to"].toArray())
      message.strict.to.push_back(address.toString().toStdString());
    message.strict.date = strict["date"].toString().toStdString();
    message.strict.messageId = strict["message_id"].toString().toStdString();
    found.push_back(std::move(message));
  }
  return found;
}

std::vector<LoopbackSmtpServer::AuthAttempt> LoopbackSmtpServer::authAttempts() const {
  std::vector<AuthAttempt> found;
  for (const QJsonObject& record : records(folder_.path(), "auth"))
    found.push_back({record["mechanism"].toString().toStdString(), record["tls"].toBool()});
  return found;
}

int closedLoopbackPort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("no free port");
  return probe.serverPort();
}
