// Where open, save and folder dialogs start when the program names no folder.
#include "UiTest.h"

#include "platform/testing/DialogResponderScope.h"
#include "platform/ui/FileDialogs.h"

#include <QDir>
#include <QTemporaryDir>

using namespace platform;
using platform::testing::DialogResponderScope;

namespace {

class FileDialogStart : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(scratch_.isValid());
    // A program started from the desktop's menu runs in some folder the user
    // never chose; dialogs must not start there.
    previousWorkingFolder_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(scratch_.path()));
  }
  void TearDown() override {
    QDir::setCurrent(previousWorkingFolder_);
    UiTest::TearDown();
  }

  QString folder(const QString& name) {
    const QString path = scratch_.path() + "/" + name;
    EXPECT_TRUE(QDir().mkpath(path));
    return path;
  }

  // The folder the next dialog of `T` starts in, answered with `answer`.
  template <class T>
  QString startOf(const QString& answer = {}) {
    DialogResponderScope dialogs;
    if (answer.isEmpty())
      dialogs.answerCancel();
    else
      dialogs.answerPath(answer);
    T dialog;
    dialog.ShowModal();
    return dialogs.requests().at(0).initialDirectory;
  }

  QTemporaryDir scratch_;
  QString previousWorkingFolder_;
};

TEST_F(FileDialogStart, StartsAtHomeThenInTheLastFolderUsedWhileItExists) {
  const QString takes = folder("Takes");
  const QString output = folder("Output");

  // A folder chosen before and gone since leaves only the home folder.
  const QString gone = folder("Gone");
  startOf<SelectFolderDialog>(gone);
  ASSERT_TRUE(QDir(gone).removeRecursively());
  EXPECT_EQ(startOf<OpenDialog>(), QDir::homePath());

  // A file answer remembers its folder, a folder answer the folder itself,
  // whatever kind of dialog comes next; a cancelled dialog changes nothing.
  EXPECT_EQ(startOf<OpenDialog>(takes + "/Lecture.aif"), QDir::homePath());
  EXPECT_EQ(startOf<SaveAsDialog>(), takes);
  EXPECT_EQ(startOf<SelectFolderDialog>(output), takes);
  EXPECT_EQ(startOf<OpenDialog>(), output);
  EXPECT_EQ(startOf<OpenDialog>(), output);
}

TEST_F(FileDialogStart, AFolderNamedByTheProgramStillWins) {
  const QString takes = folder("Takes");
  startOf<OpenDialog>(takes + "/Lecture.aif");
  DialogResponderScope dialogs;
  OpenDialog dialog;
  dialog.InitialDirectory = FolderItem("/tmp");
  dialog.ShowModal();
  EXPECT_EQ(dialogs.requests().at(0).initialDirectory, "/tmp");
}

}  // namespace
