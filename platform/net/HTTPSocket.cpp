#include "platform/net/HTTPSocket.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace platform {
namespace {

constexpr int kMaximumRedirects = 10;

bool isWebScheme(const QUrl& url) {
  return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// Errors from 201 on are Qt's reading of an HTTP status; below that no answer
// (or only part of one) arrived.
bool isHttpAnswer(QNetworkReply* reply) {
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const QNetworkReply::NetworkError error = reply->error();
  return status.isValid() &&
         (error == QNetworkReply::NoError || error >= QNetworkReply::ContentAccessDenied);
}

// Qt leaves a redirect to a scheme it does not speak unfollowed and hands over
// the redirect itself as the answer.
bool isUnfollowedRedirect(QNetworkReply* reply) {
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const bool redirects =
      status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
  return redirects && reply->hasRawHeader("Location");
}

}  // namespace

HTTPSocket::HTTPSocket()
    : manager_(std::make_unique<QNetworkAccessManager>()), deadline_(std::make_unique<QTimer>()) {
  deadline_->setSingleShot(true);
  QObject::connect(deadline_.get(), &QTimer::timeout, manager_.get(),
                   [this] { deliverError(QNetworkReply::TimeoutError); });
}

HTTPSocket::~HTTPSocket() { dropRequest(); }

void HTTPSocket::SetRequestHeader(const std::string& name, const std::string& value) {
  for (auto& header : headers_) {
    if (header.first == name) {
      header.second = value;
      return;
    }
  }
  headers_.emplace_back(name, value);
}

void HTTPSocket::Get(const std::string& url) {
  dropRequest();
  url_ = url;
  const QUrl target(QString::fromStdString(url), QUrl::StrictMode);
  if (!target.isValid() || !isWebScheme(target) || target.host().isEmpty()) {
    // Reported from the event loop like every other failure, unless another
    // request has replaced this one by then.
    QTimer::singleShot(0, manager_.get(), [this, request = requestNumber_] {
      if (request == requestNumber_) deliverError(QNetworkReply::ProtocolUnknownError);
    });
    return;
  }
  deadline_->start(Timeout);

  QNetworkRequest request(target);
  for (const auto& [name, value] : headers_)
    request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::UserVerifiedRedirectPolicy);
  request.setMaximumRedirectsAllowed(kMaximumRedirects);

  reply_ = manager_->get(request);
  QObject::connect(reply_, &QNetworkReply::readyRead, manager_.get(), [this] { readBody(); });
  QObject::connect(reply_, &QNetworkReply::finished, manager_.get(), [this] { finished(); });
  // The reply already names the redirect's target by the time it asks.
  QObject::connect(reply_, &QNetworkReply::redirected, manager_.get(),
                   [this, scheme = target.scheme()](const QUrl& next) {
                     if (next.scheme() == scheme)
                       emit reply_->redirectAllowed();
                     else
                       deliverError(QNetworkReply::InsecureRedirectError);
                   });
}

void HTTPSocket::readBody() {
  // The body of a redirect is not the page.
  if (reply_->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid()) return;
  const qint64 room = MaximumBytes > 0 ? MaximumBytes - static_cast<qint64>(content_.size())
                                       : reply_->bytesAvailable();
  content_ += reply_->read(room).toStdString();
  if (MaximumBytes > 0 && static_cast<qint64>(content_.size()) >= MaximumBytes) deliverPage();
}

void HTTPSocket::finished() {
  if (isUnfollowedRedirect(reply_)) return deliverError(QNetworkReply::InsecureRedirectError);
  if (!isHttpAnswer(reply_)) return deliverError(reply_->error());
  readBody();
  if (reply_) deliverPage();
}

void HTTPSocket::deliverPage() {
  const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  std::string url = std::move(url_);
  std::string content = std::move(content_);
  dropRequest();
  // A copy, so that a handler may delete this socket.
  const auto event = PageReceived;
  event(std::move(url), status, std::move(content));
}

void HTTPSocket::deliverError(int code) {
  dropRequest();
  const auto event = Error;
  event(code);
}

void HTTPSocket::dropRequest() {
  ++requestNumber_;
  deadline_->stop();
  content_.clear();
  if (!reply_) return;
  QNetworkReply* reply = std::exchange(reply_, nullptr);
  QObject::disconnect(reply, nullptr, manager_.get(), nullptr);
  reply->abort();
  reply->deleteLater();
}

}  // namespace platform
