#include "MailServer.h"

namespace settingstest {

std::string headerOf(const std::string& message, const std::string& name) {
  const std::string headers = message.substr(0, message.find("\r\n\r\n") + 2);
  const std::string key = "\r\n" + name + ": ";
  const std::size_t at = ("\r\n" + headers).find(key);
  if (at == std::string::npos) return {};
  const std::size_t start = at + key.size() - 2;
  return headers.substr(start, headers.find("\r\n", start) - start);
}

std::string bodyOf(const std::string& message) {
  const std::size_t split = message.find("\r\n\r\n");
  return split == std::string::npos ? std::string() : message.substr(split + 4);
}

}  // namespace settingstest
