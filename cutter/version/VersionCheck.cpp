#include "cutter/version/VersionCheck.h"

#include "platform/core/Strings.h"

#include <QUrl>

namespace cutter {
namespace {

bool isLoopbackHttp(const QUrl& url) {
  return url.scheme() == QLatin1String("http") && url.host() == QLatin1String("127.0.0.1");
}

QUrl parsed(const std::string& url) { return QUrl(QString::fromStdString(url), QUrl::StrictMode); }

}  // namespace

std::string versionText(int major, int minor, int bug) {
  return platform::Str(major) + platform::Str(minor) + platform::Str(bug);
}

std::string firstLine(std::string_view content) {
  return std::string(content.substr(0, content.find('\r')));
}

bool namesNewerVersion(std::string_view line, std::string_view runningVersion) {
  return platform::Lowercase(line) > platform::Lowercase(runningVersion);
}

bool acceptableVersionURL(const std::string& url) {
  const QUrl parsedUrl = parsed(url);
  if (!parsedUrl.isValid() || parsedUrl.host().isEmpty()) return false;
  return parsedUrl.scheme() == QLatin1String("https") || isLoopbackHttp(parsedUrl);
}

bool needsNetwork(const std::string& url) { return !isLoopbackHttp(parsed(url)); }

}  // namespace cutter
