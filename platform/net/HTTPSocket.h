#pragma once

#include "platform/core/Event.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace platform {

// An HTTP(S) client for one request at a time, answering through events on the
// main thread's event loop.
//
// PageReceived carries the URL exactly as passed to Get, the HTTP status and the
// body, also for an error status such as 404. Error carries a
// QNetworkReply::NetworkError code when no HTTP answer came: connection refused
// (1), name not found (3), TimeoutError (4) when Timeout ran out,
// InsecureRedirectError (11) for a redirect to another scheme (which is never
// followed; redirects within the scheme are), ProtocolUnknownError (301) for a
// URL that is not http or https. Errors, like pages, arrive after Get returned.
class HTTPSocket {
 public:
  HTTPSocket();
  ~HTTPSocket();
  HTTPSocket(const HTTPSocket&) = delete;
  HTTPSocket& operator=(const HTTPSocket&) = delete;

  // Sent with every later request; setting a name again replaces its value.
  void SetRequestHeader(const std::string& name, const std::string& value);

  // Starts a GET and returns at once. A request still under way is dropped
  // without an event.
  void Get(const std::string& url);

  // The body is read up to this many bytes, then the transfer is stopped and the
  // page delivered with what was read. 0 reads it all.
  std::int64_t MaximumBytes = 0;
  // From Get to the end of the body.
  std::chrono::milliseconds Timeout{30000};

  Event<void(std::string url, int httpStatus, std::string content)> PageReceived;
  Event<void(int code)> Error;

 private:
  void readBody();
  void finished();
  void deliverPage();
  void deliverError(int code);
  void dropRequest();

  std::unique_ptr<QNetworkAccessManager> manager_;
  std::unique_ptr<QTimer> deadline_;
  std::vector<std::pair<std::string, std::string>> headers_;
  QNetworkReply* reply_ = nullptr;
  std::string url_;
  std::string content_;
  std::uint64_t requestNumber_ = 0;
};

}  // namespace platform
