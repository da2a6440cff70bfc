#pragma once

#include <QByteArray>
#include <QMap>
#include <QTcpServer>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for the tests: answers each path with
// a set reply and records the requests it received.
class LoopbackHttpServer {
 public:
  struct Reply {
    Reply(int status = 200, QByteArray body = {}) : status(status), body(std::move(body)) {}
    int status;
    QByteArray body;
    QByteArray extraHeaders;  // each line ending in \r\n
    // Announce this many more body bytes than are sent and keep the
    // connection open, as a long or endless page would.
    qint64 withheldBytes = 0;
    bool neverAnswer = false;
  };
  struct Request {
    QByteArray path;
    QMap<QByteArray, QByteArray> headers;  // names in lower case
  };

  LoopbackHttpServer();
  ~LoopbackHttpServer();

  void answer(const QByteArray& path, const Reply& reply) { replies_[path] = reply; }
  std::string url(const std::string& path) const;
  quint16 port() const { return server_.serverPort(); }
  const std::vector<Request>& requests() const { return requests_; }

 private:
  void serve(QTcpSocket* socket);

  QTcpServer server_;
  QMap<QByteArray, Reply> replies_;
  std::vector<Request> requests_;
};
