#include "tests/support/WindowEvents.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace test_support {

QStringList messageTexts(const platform::testing::DialogResponderScope& dialogs) {
  QStringList texts;
  for (const platform::DialogRequest& request : dialogs.requests()) {
    if (request.kind == platform::DialogKind::Message) texts.append(request.text);
  }
  return texts;
}

void dropFiles(QWidget& window, const std::vector<std::filesystem::path>& files) {
  QMimeData data;
  QList<QUrl> urls;
  for (const auto& file : files) urls.append(QUrl::fromLocalFile(QString::fromStdString(file)));
  data.setUrls(urls);
  const QPointF at(200, 100);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);
  // The window loads the drop in a call it posts once the drag is over.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

}  // namespace test_support
