// The one seam for message boxes and file dialogs: scripted in tests, real Qt
// dialogs in a nested loop otherwise.
#include "UiTest.h"

#include "platform/core/Errors.h"
#include "platform/core/Timer.h"
#include "platform/files/FileTypes.h"
#include "platform/testing/DialogResponderScope.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <thread>

using namespace platform;
using platform::testing::DialogResponderScope;

namespace {

MessageDialog choiceDialog() {
  MessageDialog dialog;
  dialog.Icon = DialogIcon::Caution;
  dialog.Message = "I can ignore or lock this application.";
  dialog.Explanation = "Please select the list you would like to add it to.";
  dialog.ActionButton.Caption = "Locked";
  dialog.AlternateActionButton.Caption = "Ignored";
  dialog.AlternateActionButton.Visible = true;
  dialog.CancelButton.Visible = true;
  return dialog;
}

TEST_F(UiTest, MsgBoxIsRecordedWithItsTextAndOneButton) {
  DialogResponderScope dialogs;
  MsgBox("Password set!");
  MsgBox("You must set a password to continue.");
  EXPECT_EQ(dialogs.texts(),
            QStringList({"Password set!", "You must set a password to continue."}));
  ASSERT_EQ(dialogs.requests().size(), 2u);
  EXPECT_EQ(dialogs.requests()[0].kind, DialogKind::Message);
  EXPECT_EQ(dialogs.requests()[0].buttons, QStringList({"OK"}));
}

TEST_F(UiTest, MessageDialogReturnsTheRoleOfTheScriptedButton) {
  DialogResponderScope dialogs;
  dialogs.answerButton("Ignored");
  dialogs.answerCancel();
  dialogs.answer(DialogAnswer::Button(0));
  const MessageDialog dialog = choiceDialog();
  EXPECT_EQ(dialog.ShowModal(), MessageDialog::Result::Alternate);
  EXPECT_EQ(dialog.ShowModal(), MessageDialog::Result::Cancel);
  EXPECT_EQ(dialog.ShowModal(), MessageDialog::Result::Action);
  EXPECT_EQ(dialog.ShowModal(), MessageDialog::Result::Action);  // script used up: the default
  const DialogRequest& asked = dialogs.requests().front();
  EXPECT_EQ(asked.kind, DialogKind::MessageDialog);
  EXPECT_EQ(asked.icon, DialogIcon::Caution);
  EXPECT_EQ(asked.explanation, "Please select the list you would like to add it to.");
  EXPECT_EQ(asked.buttons, QStringList({"Locked", "Ignored", "Cancel"}));
  EXPECT_EQ(asked.cancelButton, 2);
}

TEST_F(UiTest, FileDialogsPassTheirSettingsAndReturnTheChosenItemOrNothing) {
  DialogResponderScope dialogs;
  dialogs.answerPath("/tmp/Vorsel Log.txt");
  SaveAsDialog save;
  save.Filter = "TEXT";
  save.SuggestedFileName = "Vorsel Log on 1/2/25 at 10:00";
  EXPECT_EQ(save.ShowModal().NativePath(), "/tmp/Vorsel Log.txt");

  SelectFolderDialog folder;
  folder.ActionButtonCaption = "Select";
  folder.InitialDirectory = FolderItem("/tmp");
  EXPECT_FALSE(folder.ShowModal().IsValid());  // the default answer cancels

  ASSERT_EQ(dialogs.requests().size(), 2u);
  EXPECT_EQ(dialogs.requests()[0].kind, DialogKind::SaveFile);
  EXPECT_EQ(dialogs.requests()[0].suggestedFileName, "Vorsel Log on 1/2/25 at 10:00");
  EXPECT_EQ(dialogs.requests()[0].fileTypes, "TEXT");
  EXPECT_EQ(dialogs.requests()[1].kind, DialogKind::SelectFolder);
  EXPECT_EQ(dialogs.requests()[1].actionButtonCaption, "Select");
  EXPECT_EQ(dialogs.requests()[1].initialDirectory, "/tmp");
}

TEST_F(UiTest, AScriptedAnswerCanActWhileTheDialogIsUp) {
  DialogResponderScope outer;
  {
    DialogResponderScope inner;
    inner.answerWith([](const DialogRequest&) {
      MsgBox("nested");  // answered by the same scope
      return DialogAnswer::Button(0);
    });
    MsgBox("first");
    EXPECT_EQ(inner.texts(), QStringList({"first", "nested"}));
  }
  MsgBox("after");
  EXPECT_EQ(outer.texts(), QStringList({"after"}));
}

TEST_F(UiTest, DialogsRefuseToShowOffTheMainThread) {
  DialogResponderScope dialogs;
  bool refused = false;
  std::thread worker([&] {
    try {
      MsgBox("from a worker");
    } catch (const RuntimeError&) {
      refused = true;
    }
  });
  worker.join();
  EXPECT_TRUE(refused);
  EXPECT_TRUE(dialogs.requests().empty());
}

// Without a responder the real dialogs come up; a timer answers them as a user would.
template <class Dialog>
void answerRealDialog(std::function<void(Dialog&)> act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
    if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
      poll->deleteLater();
      act(*dialog);
    }
  });
  poll->start(5);
}

TEST_F(UiTest, RealMessageBoxRunsANestedLoopWhereTimersKeepFiring) {
  Timer ticker;
  int ticks = 0;
  ticker.SetPeriod(2);
  ticker.SetMode(Timer::kModeMultiple);
  ticker.Action = [&] { ++ticks; };
  QString shownText;
  answerRealDialog<QMessageBox>([&](QMessageBox& box) {
    shownText = box.text();
    platform::testing::pumpUntil([&] { return ticks >= 3; });
    for (QAbstractButton* button : box.buttons())
      if (button->text() == "Ignored") button->click();
  });
  EXPECT_EQ(choiceDialog().ShowModal(), MessageDialog::Result::Alternate);
  EXPECT_EQ(shownText, "I can ignore or lock this application.");
  EXPECT_GE(ticks, 3);
}

// A title bar cuts a title that does not fit to "...": a box is at least as
// wide as its title and the window manager's buttons beside it, also when
// the title is the program's name standing in for an empty one.
TEST_F(UiTest, RealMessageBoxIsWideEnoughForItsTitle) {
  QFont titleFont = QApplication::font();
  titleFont.setBold(true);
  const QFontMetrics metrics(titleFont);
  const QString programName = QGuiApplication::applicationDisplayName();
  for (const QString& title : {QString(), QStringLiteral("A title longer than its short text")}) {
    SCOPED_TRACE(title.toStdString());
    int width = 0;
    answerRealDialog<QMessageBox>([&](QMessageBox& box) {
      width = box.width();
      box.buttons().front()->click();
    });
    DialogRequest request;
    request.title = title;
    request.text = "Done.";
    request.buttons = {"OK"};
    showDialog(request);
    EXPECT_GE(width, metrics.horizontalAdvance(title.isEmpty() ? programName : title) + 100);
  }
}

// A message asked from a window kept above all others is kept above it too,
// standing over that window, so it never opens behind it.
TEST_F(UiTest, RealMessageBoxStandsOverTheStayOnTopWindowThatAsked) {
  Window& floating = openWindow<Window>(WindowDesign{.title = "Password", .stayOnTop = true});
  floating.Show();
  QWidget* parent = nullptr;
  bool onTop = false;
  answerRealDialog<QMessageBox>([&](QMessageBox& box) {
    parent = box.parentWidget();
    onTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    box.buttons().front()->click();
  });
  MsgBox("You must set a password to continue.");
  EXPECT_EQ(parent, &floating);
  EXPECT_TRUE(onTop);
  floating.Close();
}

TEST_F(UiTest, RealOpenDialogOffersTheNamedTypesAndReturnsTheChosenFile) {
  FileTypeSet::registered().add({"audio/aiff", ".aiff;.aif", "AIFF", ""});
  const QString folder = QDir::tempPath() + "/open-dialog";
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile file(folder + "/take.aif");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  QStringList filters;
  answerRealDialog<QFileDialog>([&](QFileDialog& dialog) {
    filters = dialog.nameFilters();
    dialog.selectFile(folder + "/take.aif");
    static_cast<QDialog&>(dialog).accept();  // as the Open button does
  });
  OpenDialog open;
  open.Filter = "audio/aiff";
  open.InitialDirectory = FolderItem(folder.toStdString());
  const FolderItem chosen = open.ShowModal();
  FileTypeSet::registered().clear();
  EXPECT_EQ(chosen.NativePath(), (folder + "/take.aif").toStdString());
  EXPECT_EQ(filters, QStringList({"audio/aiff (*.aiff *.aif)"}));

  answerRealDialog<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(open.ShowModal().IsValid());
}

}  // namespace
