#pragma once

#include "platform/testing/DialogResponderScope.h"
#include "platform/testing/EventPump.h"
#include "platform/testing/UserClick.h"
#include "tests/support/WindowEvents.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <vector>

namespace cutter_test_support {

// A fresh main window of either cutter per test (openWindow() in SetUp),
// real widgets offscreen, every dialog recorded and answered by `dialogs`.
template <class Window>
class MainWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Deleting the window (not closing it, which quits) stops any split.
    delete window_;
    QCoreApplication::sendPostedEvents();
  }

  void openWindow() { window_ = &Window::instance(); }
  Window& win() { return *window_; }

  // Opens file through the Open button, the dialog answered with its path.
  void openViaDialog(const std::filesystem::path& file) {
    dialogs.answerPath(QString::fromStdString(file.string()));
    platform::testing::clickLikeUser(*win().PBOpen);
  }
  // Presses Make and waits until the split (if one starts) has ended.
  void makeAndWait() {
    platform::testing::clickLikeUser(*win().PBMake);
    ASSERT_TRUE(platform::testing::pumpUntil([this] { return !win().isSplitting(); }, 120000));
  }
  // Drops files on the window as a file manager does, and lets the drop load.
  void dropFiles(const std::vector<std::filesystem::path>& files) {
    test_support::dropFiles(win(), files);
  }
  // The texts of the message boxes shown since the test began (file dialogs
  // left out).
  QStringList messages() const { return test_support::messageTexts(dialogs); }

  // What the window shows of its source, its summary and its buttons, one
  // line each, to compare before and after a step.
  QStringList shownState() {
    QStringList lines;
    for (const platform::EditField* field :
         {win().FilenameField, win().DurationField, win().FileCountField})
      lines << field->Name() + ": " + field->Text();
    for (const platform::StaticText* text :
         {win().TimeSetField, win().FileSetField, win().FoldSetField, win().DateSetField})
      lines << text->Name() + ": " + text->Text();
    for (const platform::PushButton* button :
         {win().PBOpen, win().PBMake, win().PBClear, win().PBView})
      lines << button->Name() + (button->Enabled() ? " enabled" : " disabled");
    return lines;
  }

  // What the window shows for a source in a marker split without markers:
  // Make waits for them and Preview/Markers is the default button.
  void expectWaitingForMarkers() {
    EXPECT_EQ(win().FileCountField->Text(), "No Markers Set.");
    EXPECT_EQ(win().plannedParts, 0);
    EXPECT_FALSE(win().PBMake->Enabled());
    EXPECT_TRUE(win().PBView->Default());
    EXPECT_TRUE(win().PBOpen->Enabled());
    EXPECT_EQ(win().PBView->Caption(), "Markers");
  }

  platform::testing::DialogResponderScope dialogs;

 private:
  Window* window_ = nullptr;
};

}  // namespace cutter_test_support
