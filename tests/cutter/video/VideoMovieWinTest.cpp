// The video marker editor's window: sizes by split mode, the list rebuilt
// from the last hand-over, the picture and the position display following
// the player, resizing and closing.
#include "VideoMovieWinFixture.h"
#include "cutter/windowbase/CutterMenuBar.h"
#include "platform/testing/UserClick.h"
#include "platform/ui/Screens.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>

#include <cmath>

namespace video_test {

using platform::testing::clickLikeUser;
namespace {

constexpr char kTwoMarkers[] = "1\t0005.00\t0010.50\t2\t0020.00\t0030.00\t";

TEST_F(EditorTest, OpensSizedBySplitModeWithTheMarkersLastHandedOver) {
  const int screenHeight = platform::ScreenRect(0).height();
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    app().setMarkersHandedOver(kTwoMarkers);
    openEditor(mode);
    cutter::video::MovieWin& e = editor();
    EXPECT_EQ(e.Title(), "Clip.mov");
    EXPECT_EQ(win().PBView->Caption(), "Close");
    // The player takes the picture's size above its controller bar.
    EXPECT_EQ(e.Player->Width(), 320);
    EXPECT_EQ(e.Player->Height(), 240 + cutter::video::VideoMoviePlayer::kBarHeight);
    EXPECT_EQ(e.MarkerSlider->Maximum(), static_cast<int>(win().sourceMovie->Duration()));
    EXPECT_EQ(listRows(), QStringList({"1|0005.00|0010.50", "2|0020.00|0030.00"}));
    // The 320x240 picture leaves 16 points of the laid-out 272 free: gone.
    const int band = 16;
    if (mode == 0) {
      EXPECT_EQ(QSize(e.Width(), e.Height()), QSize(400, 330 - band));
      EXPECT_EQ(e.minimumContentSize(), QSize(400, 330 - band));
      EXPECT_EQ(e.PBClose->Top(), e.Player->Top() + e.Player->Height() + 15);
      for (platform::Control* hidden : std::initializer_list<platform::Control*>{
               e.MarkersGroup, e.ShuttleTimeField, e.MarkerSlider, e.SplitProgressBar,
               e.PBMakeFromEditor})
        EXPECT_FALSE(hidden->Visible()) << hidden->Name().toStdString();
    } else {
      EXPECT_EQ(QSize(e.Width(), e.Height()), QSize(400, 580 - band));
      EXPECT_EQ(e.minimumContentSize(), QSize(400, 580 - band));
      const int widest = static_cast<int>(screenHeight / 3.0 * 4.0 - 300.0);
      EXPECT_EQ(e.maximumContentSize().width(), std::max(400, widest));
      EXPECT_EQ(e.PBClose->Top(), 550 - band);
      // Everything under the player moved up with the band.
      EXPECT_EQ(e.MarkerSlider->Top(), e.Player->Top() + e.Player->Height() + 19);
      EXPECT_EQ(e.MarkersGroup->Top(), 330 - band);
      EXPECT_EQ(e.PBMakeFromEditor->Top(), 549 - band);
      EXPECT_TRUE(e.MarkersGroup->Visible());
      EXPECT_TRUE(e.MarkerSlider->Visible());
      EXPECT_FALSE(e.PBMakeFromEditor->Enabled());
    }
    // Closed from the main window: nothing handed over, the caption back.
    clickLikeUser(*win().PBView);
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(win().PBView->Caption(), mode == 0 ? "Preview" : "Markers");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(EditorTest, CarriesTheProgramsMenusAndShowsTimesWhole) {
  openEditor(1);
  cutter::video::MovieWin& e = editor();
  auto* bar = qobject_cast<QMenuBar*>(e.menuWidget());
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisibleTo(&e));
  QStringList menus;
  for (const QAction* menu : bar->actions()) menus << menu->text();
  EXPECT_EQ(menus, QStringList({"&File", "&Edit"}));

  e.activateWindow();
  ASSERT_TRUE(platform::testing::pumpUntil([&] { return e.isActiveWindow(); }));
  auto* field = e.ShuttleTimeField->findChild<QLineEdit*>();
  field->setFocus();
  field->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("2.5"));
  cutter::CutterMenuBar::instance().Find("EditPaste")->Trigger();
  EXPECT_EQ(e.ShuttleTimeField->Text(), "2.5");

  // The last column ends where the scroll bar begins, so its times show whole.
  e.MarkerList->AddRow(QStringList{"1", "0005.00", "0010.50"});
  const QHeaderView& heading = *e.MarkerList->header();
  EXPECT_LE(heading.sectionViewportPosition(2) + heading.sectionSize(2),
            e.MarkerList->viewport()->width());
  EXPECT_GE(heading.sectionSize(2),
            e.MarkerList->fontMetrics().horizontalAdvance(QStringLiteral("0010.50")));
}

TEST_F(EditorTest, EditsClosedAwayAreDroppedAndAnEmptyHandOverOpensEmpty) {
  openEditor(1);
  EXPECT_TRUE(listRows().isEmpty());
  moveTo(1.0);
  clickLikeUser(*editor().PBMarkerIn);
  ASSERT_EQ(listRows().size(), 1);
  clickLikeUser(*win().PBView);  // closes without handing over
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  openEditor(1);
  EXPECT_TRUE(listRows().isEmpty());
}

TEST_F(EditorTest, ThePictureFollowsThePlayersPosition) {
  openEditor(1);
  cutter::video::VideoMoviePlayer& player = *editor().Player;
  moveTo(0.5);
  const QImage early = player.picture();
  ASSERT_FALSE(early.isNull());
  EXPECT_NEAR(player.pictureTime(), 0.48, 0.001);

  moveTo(2.5);
  EXPECT_NE(player.picture(), early);
  EXPECT_NEAR(player.pictureTime(), 2.48, 0.001);
  moveTo(0.5);
  EXPECT_EQ(player.picture(), early);

  // Playing on the stepped clock: the picture of the time reached.
  player.Play();
  advanceClock(1.0);
  showExactPicture();
  EXPECT_NEAR(player.pictureTime(), 1.48, 0.001);
  player.Stop();

  // The player and its picture stretch with the window.
  editor().SetWidth(500);
  editor().SetHeight(editor().Height() + 100);
  QCoreApplication::processEvents();
  EXPECT_EQ(player.Width(), 420);
  EXPECT_EQ(player.Height(), 240 + cutter::video::VideoMoviePlayer::kBarHeight + 100);
  showExactPicture();
  EXPECT_EQ(player.picture().size(), QSize(420, 315));
}

TEST_F(EditorTest, ResizingMovesTheControlsByTheirLockedEdges) {
  openEditor(1);
  cutter::video::MovieWin& e = editor();
  const QRect list(e.MarkerList->Left(), e.MarkerList->Top(), e.MarkerList->Width(),
                   e.MarkerList->Height());
  const int inLeft = e.PBMarkerIn->Left();
  const int fieldLeft = e.ShuttleTimeField->Left();
  const int closeTop = e.PBClose->Top();
  const int makeTop = e.PBMakeFromEditor->Top();
  const int groupTop = e.MarkersGroup->Top();
  e.SetWidth(460);
  e.SetHeight(e.Height() + 20);
  QCoreApplication::processEvents();
  EXPECT_EQ(e.PBClose->Left(), 301 + 60);
  EXPECT_EQ(e.PBClose->Top(), closeTop + 20);
  EXPECT_EQ(e.PBMakeFromEditor->Left(), 30);
  EXPECT_EQ(e.PBMakeFromEditor->Top(), makeTop + 20);
  EXPECT_EQ(e.SplitProgressBar->Width(), 178 + 60);
  EXPECT_EQ(e.ShuttleTimeField->Left(), fieldLeft + 60);
  EXPECT_EQ(e.MarkersGroup->Top(), groupTop + 20);
  EXPECT_EQ(e.MarkerList->Width(), list.width() + 60);
  EXPECT_EQ(e.MarkerList->Top(), list.top() + 20);  // rides with its group
  EXPECT_EQ(e.PBMarkerIn->Left(), inLeft + 60);
}

TEST_F(EditorTest, InTimeSplitModeCloseSitsUnderThePlayerAfterAResize) {
  openEditor(0);
  cutter::video::MovieWin& e = editor();
  e.SetWidth(480);
  e.SetHeight(400);
  QCoreApplication::processEvents();
  EXPECT_EQ(e.PBClose->Top(), e.Player->Top() + e.Player->Height() + 15);
  EXPECT_EQ(e.PBClose->Left() + e.PBClose->Width(), e.Player->Left() + e.Player->Width());
}

TEST_F(EditorTest, PositionDisplayRunsFromPlayToStopAndEndsAtTheMoviesEnd) {
  openEditor(1);
  cutter::video::MovieWin& e = editor();
  EXPECT_FALSE(e.displayRunning());
  e.Player->Play();
  EXPECT_TRUE(e.displayRunning());
  advanceClock(1.5);
  e.PositionDisplayTimer.fireNow();
  EXPECT_EQ(e.ShuttleTimeField->Text(), "0001.50");
  e.Player->Stop();
  EXPECT_FALSE(e.displayRunning());

  // The pointer over the stopped player starts it again; entering the time
  // field stops it.
  e.PreviewPlayer_MouseMove(5, 5);
  EXPECT_TRUE(e.displayRunning());
  e.ShuttleTimeField_MouseEnter();
  EXPECT_FALSE(e.displayRunning());

  // Played to the end, the display ends by itself.
  e.Player->Play();
  advanceClock(10);
  e.PositionDisplayTimer.fireNow();
  EXPECT_FALSE(e.displayRunning());
}

TEST_F(EditorTest, ClosingWhilePlayingStopsThePlayerAndGivesTheButtonBack) {
  openEditor(0);
  win().PBView->SetEnabled(false);
  editor().Player->Play();
  platform::MoviePlayer& player = editor().Player->player();
  editor().Close();
  EXPECT_EQ(player.Rate(), 0);
  EXPECT_FALSE(editor().displayRunning());
  EXPECT_EQ(win().PBView->Caption(), "Preview");
  EXPECT_TRUE(win().PBView->Enabled());
}

}  // namespace
}  // namespace video_test
