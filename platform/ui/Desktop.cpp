#include "platform/ui/Desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

namespace platform {

bool ShowURL(const QString& address) {
  const QUrl url = QUrl::fromUserInput(address);
  return url.isValid() && QDesktopServices::openUrl(url);
}

void Beep() { QApplication::beep(); }

}  // namespace platform
