#include "locker/appfinder/AppIcon.h"

#include <QFile>
#include <QIcon>
#include <QPixmap>

namespace locker {
namespace {

constexpr int kIconSize = 16;
// A desktop entry is a few kilobytes; a larger file is not read whole.
constexpr qint64 kMostBytesRead = 64 * 1024;

// The Icon key of the [Desktop Entry] group; spaces around "=" do not count.
QString iconKey(const std::string& entryFile) {
  QFile file(QString::fromStdString(entryFile));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  const QList<QByteArray> lines = file.read(kMostBytesRead).split('\n');
  bool inMainGroup = false;
  for (const QByteArray& raw : lines) {
    const QByteArray line = raw.trimmed();
    if (line.startsWith('[')) {
      inMainGroup = line == "[Desktop Entry]";
      continue;
    }
    const qsizetype equals = line.indexOf('=');
    if (!inMainGroup || equals < 0 || line.left(equals).trimmed() != "Icon") continue;
    return QString::fromUtf8(line.mid(equals + 1).trimmed());
  }
  return {};
}

}  // namespace

platform::Picture desktopEntryIcon(const std::string& entryFile) {
  const QString name = iconKey(entryFile);
  if (name.isEmpty()) return {};
  const QIcon icon = name.startsWith(QLatin1Char('/')) ? QIcon(name) : QIcon::fromTheme(name);
  const QPixmap pixmap = icon.pixmap(kIconSize, kIconSize);
  if (pixmap.isNull()) return {};
  return platform::Picture(pixmap);
}

}  // namespace locker
