#pragma once

#include <QProcess>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace settingstest {

// How long a test waits for a condition before it fails.
constexpr int kPatienceMs = 20000;

// A real SMTP server (aiosmtpd, through tests/platform/net/smtp_server.py) on
// a free port of 127.0.0.1 for as long as the object lives; what it accepted
// is read back from the files it saves.
class MailServer {
 public:
  struct Message {
    std::string mailFrom;
    std::vector<std::string> rcptTos;
    std::string data;  // the raw text as received
  };

  MailServer();
  ~MailServer();
  MailServer(const MailServer&) = delete;
  MailServer& operator=(const MailServer&) = delete;

  int port() const { return port_; }
  std::vector<Message> messages() const;

 private:
  QTemporaryDir folder_;
  QProcess process_;
  int port_ = 0;
};

// A port of 127.0.0.1 on which nothing listens.
int closedPort();

// The header's value in a raw message ("" when it has none); the body after
// the empty line.
std::string headerOf(const std::string& message, const std::string& name);
std::string bodyOf(const std::string& message);

}  // namespace settingstest
