#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Takes the addresses handed to the desktop (QDesktopServices::setUrlHandler)
// so no browser starts during tests.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened.push_back(url); }
};
