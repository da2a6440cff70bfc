#pragma once

#include "cutter/app/App.h"
#include "cutter/mainwindow/MainWin.h"
#include "cutter/markerdata/MarkerString.h"
#include "cutter/markers/MovieWin.h"
#include "platform/testing/DialogResponderScope.h"
#include "platform/testing/EventPump.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

class QLineEdit;

#include <filesystem>
#include <vector>

namespace markers_test {

using namespace test_support;
using cutter::MarkerRow;

// A fresh main window per test with a source loaded through its Open
// button, real widgets offscreen, every dialog recorded and answered by
// `dialogs`. Settings: marker split, parts named from the source in a new
// folder beside it, no date, no markers handed over yet.
class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  cutter::MainWin& win() { return *window_; }
  cutter::App& app() { return cutter::App::instance(); }

  // Writes a pattern source (44.1 kHz stereo) of `seconds` and opens it.
  void loadSource(const std::string& name, double seconds);
  // Opens file with the Open button, the dialog answered with its path.
  void openSourceFile(const std::filesystem::path& file);
  // Opens the marker editor with the main window's Preview/Markers button.
  cutter::MovieWin& openEditor();
  // Moves the editor's player and presses a button of the editor.
  void pressAt(platform::PushButton* button, double seconds);
  // The texts of the message boxes shown since the test began.
  QStringList messages() const;

  platform::testing::DialogResponderScope dialogs;
  ScratchFolder scratch;

 private:
  cutter::MainWin* window_ = nullptr;
};

// The rows of the editor's list.
std::vector<MarkerRow> listRows(const cutter::MovieWin& editor);

// Opens a cell of a list for editing and returns its editor.
QLineEdit* openCellEditor(platform::ListBox& list, int row, int column);
// Ends an edit with Return, as the user does, and lets the list take it in.
void commitCellEditor(QLineEdit* editor);
// Types `text` into a cell of a list as the user does (select, type, Return),
// so the list's own events run; an empty text deletes what the cell held.
void typeIntoCell(platform::ListBox& list, int row, int column, const QString& text);

}  // namespace markers_test
