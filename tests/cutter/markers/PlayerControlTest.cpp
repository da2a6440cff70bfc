#include "EditorFixture.h"

#include <QSlider>
#include <QToolButton>

namespace markers_test {
namespace {

using PlayerControlTest = EditorTest;

QToolButton* controllerButton(cutter::MoviePlayerControl& player, const QString& tip) {
  for (QToolButton* button : player.findChildren<QToolButton*>()) {
    if (button->toolTip() == tip) return button;
  }
  return nullptr;
}

TEST_F(PlayerControlTest, TheControllerPlaysStopsAndSteps) {
  loadSource("Lecture.wav", 10);
  cutter::MovieWin& editor = openEditor();
  cutter::MoviePlayerControl& player = *editor.PreviewPlayer;
  double clock = 50.0;
  player.player().SetClock([&clock] { return clock; });
  int played = 0;
  int stopped = 0;
  player.Started = [&played] { ++played; };
  player.Stopped = [&stopped] { ++stopped; };

  QToolButton* play = controllerButton(player, "Play");
  ASSERT_NE(play, nullptr);
  play->click();
  EXPECT_EQ(player.Rate(), 1.0);
  clock += 2;
  EXPECT_EQ(editor.moviePosition(), 2);
  play->click();  // now the stop button
  EXPECT_EQ(player.Rate(), 0);
  EXPECT_EQ(played, 1);
  EXPECT_EQ(stopped, 1);

  controllerButton(player, "Step forward")->click();
  EXPECT_NEAR(editor.moviePosition(), 2.1, 1e-9);
  controllerButton(player, "Step back")->click();
  controllerButton(player, "Step back")->click();
  EXPECT_NEAR(editor.moviePosition(), 1.9, 1e-9);

  auto* bar = player.findChild<QSlider*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->maximum(), 10000);  // milliseconds
  emit bar->sliderMoved(7250);
  EXPECT_DOUBLE_EQ(editor.moviePosition(), 7.25);
}

}  // namespace
}  // namespace markers_test
