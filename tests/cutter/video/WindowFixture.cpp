#include "WindowFixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace video_test {

void resetSettings() {
  VideoTestApp& app = testApp();
  app.PrefTimeUnit = 2;
  app.PrefOutputFileMode = 1;
  app.PrefOutputFileName.clear();
  app.PrefOutputFolderMode = 1;
  app.PrefOutputFolderName.clear();
  app.PrefDateMode = 0;
  app.splitmode = 0;
  app.upcheck = false;
  app.markers.clear();
  app.markerlistcount = 0;
  app.makeprogress = 0;
  app.qprog = 0;
  app.alldone = false;
  app.librariesPresent = true;
}

void WindowTest::SetUp() {
  resetSettings();
  window_ = &cutter::video::MainWin::instance();
}

void WindowTest::TearDown() {
  // Deleting the window (not closing it, which quits) stops any split.
  delete window_;
  QCoreApplication::sendPostedEvents();
}

void WindowTest::openViaDialog(const std::filesystem::path& file) {
  dialogs.answerPath(QString::fromStdString(file.string()));
  win().PBOpen->Push();
}

void WindowTest::makeAndWait() {
  win().PBMake->Push();
  ASSERT_TRUE(platform::testing::pumpUntil([this] { return !win().isSplitting(); }, 60000));
}

void WindowTest::dropFiles(const std::vector<std::filesystem::path>& files) {
  QMimeData data;
  QList<QUrl> urls;
  for (const auto& file : files) urls.append(QUrl::fromLocalFile(QString::fromStdString(file)));
  data.setUrls(urls);
  const QPointF at(200, 100);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&win(), &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&win(), &drop);
  // The window loads the drop in a call it posts once the drag is over.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

QStringList WindowTest::messages() const {
  QStringList texts;
  for (const platform::DialogRequest& request : dialogs.requests()) {
    if (request.kind == platform::DialogKind::Message) texts.append(request.text);
  }
  return texts;
}

}  // namespace video_test
