#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <vector>

// A real SMTP server (aiosmtpd, smtp_server.py beside this file) on a free
// port of 127.0.0.1, for as long as the object lives. What it received is read
// back from the files it saves.
class LoopbackSmtpServer {
 public:
  struct Message {
    std::string mailFrom;
    std::vector<std::string> rcptTos;
    bool tls = false;
    std::string login;  // the user name it authenticated, empty for none
    std::string data;   // the raw message text as received
    // How Python's strict e-mail policy read it: the error it raised, or the
    // addresses of From and To, Date and Message-ID.
    struct {
      std::string error;
      std::vector<std::string> from;
      std::vector<std::string> to;
      std::string date;
      std::string messageId;
    } strict;
  };
  struct AuthAttempt {
    std::string mechanism;
    bool tls = false;
  };

  // `options` are smtp_server.py's: --tls, --login USER PASSWORD, --reject
  // ADDRESS, --stall connect|data|quit.
  explicit LoopbackSmtpServer(const QStringList& options = {});
  ~LoopbackSmtpServer();
  LoopbackSmtpServer(const LoopbackSmtpServer&) = delete;
  LoopbackSmtpServer& operator=(const LoopbackSmtpServer&) = delete;

  int port() const { return port_; }
  // The certificate of --tls, to be trusted as an authority.
  std::string certificate() const;

  std::vector<Message> messages() const;
  std::vector<AuthAttempt> authAttempts() const;

 private:
  QTemporaryDir folder_;
  QProcess process_;
  int port_ = 0;
};

// A port of 127.0.0.1 on which nothing listens (it was free a moment ago).
int closedLoopbackPort();
