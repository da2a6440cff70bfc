#pragma once

#include <QString>

namespace cutter {

// What sets the two cutters' shared windows apart. The audio cutter uses the
// defaults; the video cutter hands its own to App when it is made.
struct Edition {
  // The program's name as its windows show it (About title, main window title).
  QString programCaption = QStringLiteral("Quillmark (Audio)");

  // Settings window.
  QString settingsTitle;  // untitled in the audio cutter
  bool settingsMinimizeButton = false;
  int splitGroupTop = 10;
  bool splitModeHelpTags = true;
  bool warningShownInLayout = false;
  bool hidePrefsFileOnLoad = false;  // the settings window's load makes the file private

  // About window: opens 60 points right of and 20 below the main window's corner.
  bool aboutBesideMainWindow = false;
};

}  // namespace cutter
