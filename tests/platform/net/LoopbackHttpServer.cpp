#include "LoopbackHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <stdexcept>

namespace {

QByteArray reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    default:
      return "Status";
  }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  if (!server_.listen(QHostAddress::LocalHost, 0))
    throw std::runtime_error("cannot listen on 127.0.0.1");
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

std::string LoopbackHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port()) + path;
}

void LoopbackHttpServer::serve(QTcpSocket* socket) {
  // Requests without a body: the head ends at the first empty line.
  QByteArray head = socket->property("head").toByteArray() + socket->readAll();
  socket->setProperty("head", head);
  const qsizetype end = head.indexOf("\r\n\r\n");
  if (end < 0) return;

  Request request;
  const QList<QByteArray> lines = head.left(end).split('\n');
  request.path = lines.value(0).split(' ').value(1);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon > 0)
      request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
  }
  requests_.push_back(request);

  const Reply reply = replies_.value(request.path, Reply{404, "no such page"});
  if (reply.neverAnswer) return;
  QByteArray response =
      "HTTP/1.1 " + QByteArray::number(reply.status) + " " + reason(reply.status) +
      "\r\nContent-Type: text/plain\r\n" +
      "Content-Length: " + QByteArray::number(reply.body.size() + reply.withheldBytes) + "\r\n" +
      reply.extraHeaders;
  if (reply.withheldBytes == 0) response += "Connection: close\r\n";
  socket->write(response + "\r\n" + reply.body);
  if (reply.withheldBytes == 0) socket->disconnectFromHost();
}
