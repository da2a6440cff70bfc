#include "UiTest.h"

#include "platform/files/FileTypes.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QUrl>

using namespace platform;

namespace {

class DropWin : public Window {
 public:
  DropWin() : Window({.title = "Quillmark (Audio)"}) {
    DropObject = [this](const FolderItem& item) { dropped.push_back(item.Name()); };
  }
  std::vector<std::string> dropped;
};

class Drops : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    FileTypeSet::registered().add({"audio/aiff", ".aiff;.aif", "AIFF", ""});
    FileTypeSet::registered().add({"audio/mpeg", ".mp3", "MPG3", ""});
    folder = QDir::tempPath() + "/drops";
    QDir().mkpath(folder + "/folder.aif");
    for (const char* name : {"one.aif", "two.AIFF", "song.mp3"}) {
      QFile file(folder + "/" + name);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
  void TearDown() override {
    FileTypeSet::registered().clear();
    UiTest::TearDown();
  }

  QMimeData* files(const QStringList& names) {
    QList<QUrl> urls;
    for (const QString& name : names)
      urls.push_back(name.contains("://") ? QUrl(name) : QUrl::fromLocalFile(folder + "/" + name));
    mime.setUrls(urls);
    return &mime;
  }

  bool enters(Window& win, const QMimeData* data) {
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&win, &enter);
    return enter.isAccepted();
  }

  void drop(Window& win, const QMimeData* data) {
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&win, &event);
  }

  QString folder;
  QMimeData mime;
};

TEST_F(Drops, OnlyLocalFilesOfTheAcceptedTypesAreDelivered) {
  auto& win = openWindow<DropWin>();
  win.AcceptFileDrop("audio/aiff;video/quicktime");
  const QMimeData* data =
      files({"one.aif", "song.mp3", "folder.aif", "https://example.com/far.aif", "two.AIFF"});
  EXPECT_TRUE(enters(win, data));
  drop(win, data);
  EXPECT_EQ(win.dropped, std::vector<std::string>({"one.aif", "two.AIFF"}));
}

TEST_F(Drops, AWindowRefusesFilesItDoesNotAccept) {
  auto& win = openWindow<DropWin>();
  EXPECT_FALSE(win.acceptDrops());
  win.AcceptFileDrop("audio/aiff");
  win.AcceptFileDrop("audio/aiff");  // registering again changes nothing
  EXPECT_FALSE(enters(win, files({"song.mp3"})));
  drop(win, files({"song.mp3"}));
  EXPECT_TRUE(win.dropped.empty());
}

}  // namespace
