// The editor's keys act on the movie wherever the keyboard focus is, pressed
// on the focused control as the user's keyboard does; only the time field
// and a list cell being edited keep the keys they type with.
#include "VideoMovieWinFixture.h"
#include "tests/support/KeyboardFocus.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>

namespace video_test {
namespace {

class KeysTest : public EditorTest {
 protected:
  // Gives `widget` the keyboard focus in the active editor and returns the
  // widget that has it.
  QWidget* focusOn(QWidget* widget) {
    editor().activateWindow();
    EXPECT_TRUE(platform::testing::pumpUntil([this] { return editor().isActiveWindow(); }));
    widget->setFocus(Qt::TabFocusReason);
    return QApplication::focusWidget();
  }
};

TEST_F(KeysTest, SpaceArrowsAndShortcutsReachTheMovieFromEveryControl) {
  const struct {
    const char* control;
    std::function<QWidget*(cutter::video::MovieWin&)> widget;
  } cases[] = {
      {"Close", [](auto& e) { return static_cast<QWidget*>(e.PBClose); }},
      {"Make", [](auto& e) { return static_cast<QWidget*>(e.PBMakeFromEditor); }},
      {"In", [](auto& e) { return static_cast<QWidget*>(e.PBMarkerIn); }},
      {"shuttle", [](auto& e) { return static_cast<QWidget*>(e.MarkerSlider); }},
      {"marker list", [](auto& e) { return static_cast<QWidget*>(e.MarkerList); }},
      {"time field", [](auto& e) { return e.ShuttleTimeField->template findChild<QLineEdit*>(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    openEditor(1);
    cutter::video::MovieWin& e = editor();
    platform::MoviePlayer& player = e.Player->player();
    // An open marker: Close or Make pressed by Space would refuse it aloud.
    e.MarkerList->AddRow(QStringList{"1", "0000.50", ""});
    e.PBMakeFromEditor->SetEnabled(true);
    moveTo(1.0);
    QWidget* focused = focusOn(c.widget(e));
    ASSERT_NE(focused, nullptr);
    ASSERT_EQ(focused, c.widget(e));

    QTest::keyClick(focused, Qt::Key_Space);
    EXPECT_NE(player.Rate(), 0);
    QTest::keyClick(focused, Qt::Key_Space);
    EXPECT_EQ(player.Rate(), 0);

    // Whole seconds from where the movie is, not from the shuttle's value.
    for (int i = 0; i < 2; ++i) QTest::keyClick(focused, Qt::Key_Right);
    EXPECT_DOUBLE_EQ(player.Position(), 3.0);
    QTest::keyClick(focused, Qt::Key_Left);
    EXPECT_DOUBLE_EQ(player.Position(), 2.0);
    EXPECT_EQ(e.MarkerSlider->Value(), 0);

    QTest::keyClick(focused, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(listRows(), QStringList({"1|0000.50|0002.00", "2|0002.00|"}));

    EXPECT_EQ(QApplication::focusWidget(), focused);  // the arrows moved no focus
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(win().isSplitting());
    EXPECT_TRUE(editorOpen());
    editor().Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(KeysTest, ReturnAndEnterPressTheFocusedButton) {
  openEditor(1);
  cutter::video::MovieWin& e = editor();
  e.MarkerList->AddRow(QStringList{"1", "0000.50", "0001.00"});
  e.MarkerList->AddRow(QStringList{"2", "0001.00", "0002.00"});
  e.PBSaveSet->SetEnabled(true);
  const std::size_t before = dialogs.requests().size();
  QTest::keyClick(focusOn(e.PBOpenSet), Qt::Key_Return);
  QTest::keyClick(focusOn(e.PBSaveSet), Qt::Key_Enter, Qt::KeypadModifier);
  ASSERT_EQ(dialogs.requests().size(), before + 2);  // both cancelled
  EXPECT_EQ(dialogs.requests()[before].kind, platform::DialogKind::OpenFile);
  EXPECT_EQ(dialogs.requests()[before + 1].kind, platform::DialogKind::SaveFile);

  e.MarkerList->SetListIndex(0);
  e.PBMarkerDel->SetEnabled(true);
  QTest::keyClick(focusOn(e.PBMarkerDel), Qt::Key_Return);
  EXPECT_EQ(listRows(), QStringList({"1|0001.00|0002.00"}));
  QTest::keyClick(focusOn(e.PBClearAll), Qt::Key_Return);
  EXPECT_TRUE(listRows().isEmpty());
  EXPECT_EQ(e.Player->player().Rate(), 0) << "Return plays nothing";
  EXPECT_TRUE(editorOpen());
}

TEST_F(KeysTest, EscapeClosesTheEditorAndHandsTheMarkersOver) {
  const struct {
    const char* control;
    std::function<QWidget*(cutter::video::MovieWin&)> widget;
  } cases[] = {
      {"marker list", [](auto& e) { return static_cast<QWidget*>(e.MarkerList); }},
      {"time field", [](auto& e) { return e.ShuttleTimeField->template findChild<QLineEdit*>(); }},
      {"shuttle", [](auto& e) { return static_cast<QWidget*>(e.MarkerSlider); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    app().setMarkersHandedOver({});
    openEditor(1);
    QPointer<cutter::video::MovieWin> e = &editor();
    e->MarkerList->AddRow(QStringList{"1", "0000.50", "0002.00"});
    ASSERT_EQ(focusOn(c.widget(*e)), c.widget(*e));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(e.isNull() || e->IsClosed());
    EXPECT_EQ(app().markersHandedOver(), "1\t0000.50\t0002.00\t");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(KeysTest, TabGoesThroughTheControlsAsTheyAreLaidOut) {
  openEditor(1);
  cutter::video::MovieWin& e = editor();
  e.MarkerList->AddRow(QStringList{"1", "0000.50", "0002.00"});
  e.PBMakeFromEditor->SetEnabled(true);
  e.PBSaveSet->SetEnabled(true);
  e.PBClearAll->SetEnabled(true);
  const QStringList order = {"PreviewPlayer.Speaker",
                             "PreviewPlayer.Play",
                             "PreviewPlayer.StepBack",
                             "PreviewPlayer.StepForward",
                             "PreviewPlayer.Bar",
                             "MarkerSlider",
                             "ShuttleTimeField",
                             "MarkerList",
                             "PBMarkerIn",
                             "PBClearAll",
                             "PBOpenSet",
                             "PBSaveSet",
                             "PBMakeFromEditor",
                             "PBClose"};
  QWidget* first = e.Player->findChild<QWidget*>("Speaker");
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(focusOn(first), first);
  EXPECT_EQ(test_support::tabThrough(order.size()), test_support::roundFromFirst(order));
  EXPECT_EQ(test_support::tabThrough(order.size(), true),
            test_support::roundFromFirst(order, true));
}

TEST_F(KeysTest, TheTimeFieldKeepsWhatTypingATimeNeeds) {
  openEditor(1);
  cutter::video::MovieWin& e = editor();
  platform::MoviePlayer& player = e.Player->player();
  auto* field = e.ShuttleTimeField->findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr);
  ASSERT_EQ(focusOn(field), field);
  e.ShuttleTimeField->SetText(QStringLiteral("12"));
  field->selectAll();

  QTest::keyClicks(field, "2.5x");
  EXPECT_EQ(e.ShuttleTimeField->Text(), "2.5");
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(e.ShuttleTimeField->Text(), "0002.00");
  EXPECT_DOUBLE_EQ(player.Position(), 2.0);

  // Out from the field closes the marker In opened there.
  QTest::keyClick(field, Qt::Key_I, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Right);
  QTest::keyClick(field, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(listRows(), QStringList({"1|0002.00|0003.00"}));
}

TEST_F(KeysTest, AListCellBeingEditedKeepsItsKeysButNotTheShortcuts) {
  openEditor(1);
  cutter::video::MovieWin& e = editor();
  platform::MoviePlayer& player = e.Player->player();
  e.MarkerList->AddRow(QStringList{"1", "0000.50", ""});
  moveTo(1.0);
  focusOn(e.MarkerList);
  e.MarkerList->EditCell(0, 2);
  auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(cell, nullptr);

  QTest::keyClicks(cell, "12");
  QTest::keyClick(cell, Qt::Key_Left);
  QTest::keyClick(cell, Qt::Key_Space);
  EXPECT_EQ(cell->text(), "1 2");
  EXPECT_DOUBLE_EQ(player.Position(), 1.0);
  EXPECT_EQ(player.Rate(), 0);

  QTest::keyClick(cell, Qt::Key_I, Qt::ControlModifier);
  ASSERT_EQ(e.MarkerList->ListCount(), 2);
  EXPECT_EQ(e.MarkerList->Cell(1, 1), "0001.00");
}

}  // namespace
}  // namespace video_test
