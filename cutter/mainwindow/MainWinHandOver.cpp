// A file handed over by a later start of the program waits while the window
// is busy with something the user started, and opens once it is not.
#include "cutter/mainwindow/MainWin.h"
#include "cutter/markers/MovieWin.h"
#include "platform/ui/ModalWait.h"

#include <QMetaObject>

#include <utility>

namespace cutter {

void MainWin::openWhenFree(const platform::FolderItem& file) {
  waitingFile_ = file;
  if (!hearingAnswers_) {
    hearingAnswers_ = true;
    connect(&platform::ModalWait::instance(), &platform::ModalWait::lastAnswered, this,
            [this] { openWaitingFile(); });
  }
  openWaitingFile();
}

bool MainWin::busyForNewSource() const {
  return splitting_ || platform::ModalWait::any() || MovieWin::exists();
}

void MainWin::openWaitingFile() {
  if (!waitingFile_ || IsClosed()) return;
  if (busyForNewSource()) {
    // The editor's end is heard once it is gone; its Close hands its markers
    // over first.
    if (MovieWin::exists())
      connect(&MovieWin::instance(), &QObject::destroyed, this, [this] { openWaitingFileLater(); });
    return;
  }
  openSource(std::exchange(waitingFile_, {}));
}

void MainWin::openWaitingFileLater() {
  if (!waitingFile_) return;
  QMetaObject::invokeMethod(
      this, [this] { openWaitingFile(); }, Qt::QueuedConnection);
}

}  // namespace cutter
