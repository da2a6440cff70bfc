// Keys a user tries in the marker editor and the silence finder: Escape
// closes the editor as its Close button does, Tab goes through the controls
// as they are laid out, and the list's rows and the player's parts show that
// they have the focus.
#include "EditorFixture.h"
#include "cutter/markers/SilenceWin.h"
#include "platform/testing/UserClick.h"
#include "tests/cutter/support/ChangeSettings.h"
#include "tests/support/KeyboardFocus.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace markers_test {

using cutter_test_support::changeSettings;
using platform::testing::clickLikeUser;
using test_support::focusByKeyboard;
using test_support::roundFromFirst;
using test_support::tabThrough;
namespace {

using EditorKeysTest = EditorTest;

const QStringList kPlayerParts = {"PreviewPlayer.Speaker", "PreviewPlayer.Play",
                                  "PreviewPlayer.StepBack", "PreviewPlayer.StepForward",
                                  "PreviewPlayer.Bar"};

QWidget* playerPart(cutter::MoviePlayerControl& player, const QString& name) {
  return player.findChild<QWidget*>(name);
}

void waitForTheEditorToGo() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST_F(EditorKeysTest, EscapeClosesTheEditorAndHandsTheMarkersOver) {
  loadSource("Lecture.wav", 10);
  const struct {
    const char* control;
    std::function<QWidget*(cutter::MovieWin&)> widget;
  } cases[] = {
      {"marker list", [](auto& e) { return static_cast<QWidget*>(e.MarkerList); }},
      {"time field", [](auto& e) { return e.ShuttleTimeField->template findChild<QLineEdit*>(); }},
      {"Start", [](auto& e) { return static_cast<QWidget*>(e.PBMarkerIn); }},
      {"player", [](auto& e) { return playerPart(*e.PreviewPlayer, "Play"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    app().setMarkersHandedOver({});
    QPointer<cutter::MovieWin> editor = &openEditor();
    editor->MarkerList->AddRow(QStringList{"1", "0000.50", "0002.00"});
    ASSERT_TRUE(focusByKeyboard(*editor, *c.widget(*editor)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(editor.isNull() || editor->IsClosed());
    EXPECT_EQ(app().markersHandedOver(), "1\t0000.50\t0002.00\t");
    EXPECT_EQ(win().PBView->Caption(), "Markers");
    waitForTheEditorToGo();
  }
}

TEST_F(EditorKeysTest, TabGoesThroughTheEditorsControlsAsTheyAreLaidOut) {
  loadSource("Lecture.wav", 10);
  const struct {
    cutter::SplitMode mode;
    QStringList below;  // the stops after the player's parts
  } cases[] = {
      // The small preview: the markers and the shuttle lie beyond its edge.
      {cutter::SplitMode::ByTime, {"PBClose"}},
      {cutter::SplitMode::ByMarkers,
       {"MarkerList", "PBMarkerIn", "PBClearAll", "PBOpenSet", "PBSaveSet", "MarkerSlider",
        "ShuttleTimeField", "PBDetectSilence", "PBClose"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode == cutter::SplitMode::ByTime ? "time split" : "marker split");
    changeSettings(app().settings(), [&](cutter::SplitSettings& s) { s.splitMode = c.mode; });
    win().refreshSummary();
    cutter::MovieWin& editor = openEditor();
    editor.MarkerList->AddRow(QStringList{"1", "0000.50", "0002.00"});
    editor.RefreshTimer.fireNow();  // lays the window out for the split mode
    const QStringList order = kPlayerParts + c.below;
    ASSERT_TRUE(focusByKeyboard(editor, *playerPart(*editor.PreviewPlayer, "Speaker")));
    EXPECT_EQ(tabThrough(order.size()), roundFromFirst(order));
    EXPECT_EQ(tabThrough(order.size(), true), roundFromFirst(order, true));
    clickLikeUser(*win().PBView);  // Close
    waitForTheEditorToGo();
  }
}

TEST_F(EditorKeysTest, TabGoesThroughTheSilenceFinderAsItIsLaidOut) {
  loadSource("Lecture.wav", 10);
  clickLikeUser(*openEditor().PBDetectSilence);
  cutter::SilenceWin& finder = cutter::SilenceWin::instance();
  const QStringList order = {
      "SensitivitySlider", "SilenceLengthSlider", "RateSlider", "EndpointMenu", "MuteBox",
      "PositionSlider",    "SilenceList",         "PBStart",    "PBClose"};
  ASSERT_TRUE(focusByKeyboard(finder, *finder.SensitivitySlider));
  EXPECT_EQ(tabThrough(order.size()), roundFromFirst(order));
  EXPECT_EQ(tabThrough(order.size(), true), roundFromFirst(order, true));
}

TEST_F(EditorKeysTest, TheListsRowsAndThePlayersPartsShowTheFocus) {
  loadSource("Lecture.wav", 10);
  cutter::MovieWin& editor = openEditor();
  editor.MarkerList->AddRow(QStringList{"1", "0000.50", "0002.00"});
  ASSERT_TRUE(focusByKeyboard(editor, *editor.MarkerList));
  EXPECT_TRUE(test_support::showsFocus(*editor.MarkerList));
  for (const char* name : {"Speaker", "Play", "StepBack", "StepForward", "Bar"}) {
    SCOPED_TRACE(name);
    QWidget* part = playerPart(*editor.PreviewPlayer, name);
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(test_support::showsFocus(*part));
  }

  // The focused bar moves the player with the keys: a tenth of a second as
  // the step buttons do, a second a page.
  QWidget* bar = playerPart(*editor.PreviewPlayer, "Bar");
  ASSERT_TRUE(focusByKeyboard(editor, *bar));
  QTest::keyClick(bar, Qt::Key_Right);
  EXPECT_NEAR(editor.moviePosition(), 0.1, 1e-9);
  QTest::keyClick(bar, Qt::Key_PageUp);
  EXPECT_NEAR(editor.moviePosition(), 1.1, 1e-9);
}

}  // namespace
}  // namespace markers_test
