#pragma once

#include <QByteArray>
#include <QTcpServer>

#include <string>
#include <vector>

// An HTTP server on 127.0.0.1 that answers every GET with one page and keeps
// the requests' header blocks.
class VersionServer {
 public:
  explicit VersionServer(QByteArray page);
  std::string url() const;
  const std::vector<QByteArray>& requests() const { return requests_; }

 private:
  QTcpServer server_;
  QByteArray page_;
  std::vector<QByteArray> requests_;
};
