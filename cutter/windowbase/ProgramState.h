#pragma once

#include "cutter/settings/PrefsFile.h"
#include "cutter/settings/Settings.h"
#include "cutter/windowbase/Edition.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cutter {

class CutterMenuBar;

// What the windows below the application object need of it: the split
// settings it holds, the file they are kept in, the edition, the marker
// hand-over and the menu bar.
class ProgramState {
 public:
  virtual Settings& settings() = 0;
  virtual PrefsFile& prefsFile() = 0;
  // Writes the settings held into the preferences file; false, after
  // telling the user, when it could not be replaced.
  virtual bool saveSettings() = 0;
  // Captions and window details that differ between the two cutters.
  virtual const Edition& edition() const = 0;

  // The marker editor's hand-over to the split, not stored: the markers as
  // text (number, start, end, tab-separated) and how many rows the editor
  // listed. The editor sets the count even when it then refuses the markers.
  virtual const std::string& markersHandedOver() const = 0;
  virtual void setMarkersHandedOver(std::string markers) = 0;
  virtual int32_t markerCountHandedOver() const = 0;
  virtual void setMarkerCountHandedOver(int32_t count) = 0;

  virtual CutterMenuBar& menuBar() = 0;
  // Files named on the command line; the first opens as the source once the
  // main window is open.
  virtual const std::vector<std::string>& filesNamedAtStart() const = 0;

  // The running program's application object.
  static ProgramState& current();

 protected:
  ~ProgramState() = default;
};

}  // namespace cutter
