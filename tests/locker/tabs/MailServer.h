#pragma once

#include "tests/smtp/LoopbackSmtpServer.h"

#include <string>

namespace settingstest {

// How long a test waits for a condition before it fails.
constexpr int kPatienceMs = 20000;

// A real SMTP server on a free port of 127.0.0.1 for as long as the object
// lives.
using MailServer = LoopbackSmtpServer;

// The header's value in a raw message ("" when it has none); the body after
// the empty line.
std::string headerOf(const std::string& message, const std::string& name);
std::string bodyOf(const std::string& message);

}  // namespace settingstest
