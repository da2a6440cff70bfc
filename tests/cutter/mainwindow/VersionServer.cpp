#include "VersionServer.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <stdexcept>

VersionServer::VersionServer(QByteArray page) : page_(std::move(page)) {
  if (!server_.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("cannot listen");
  QObject::connect(&server_, &QTcpServer::newConnection, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      auto* received = new QByteArray;
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
        received->append(socket->readAll());
        if (!received->contains("\r\n\r\n")) return;
        requests_.push_back(*received);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                      QByteArray::number(page_.size()) + "\r\nConnection: close\r\n\r\n" + page_);
        socket->disconnectFromHost();
      });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, received] {
        delete received;
        socket->deleteLater();
      });
    }
  });
}

std::string VersionServer::url() const {
  return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/quillmark/version.txt";
}
