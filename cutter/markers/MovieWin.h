#pragma once

#include "cutter/markerdata/MarkerString.h"
#include "cutter/markers/MoviePlayerControl.h"
#include "platform/core/Timer.h"
#include "platform/media/EditableMovie.h"
#include "platform/ui/EditField.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/Window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cutter {

// The preview and marker editor: plays the source, shows the playing
// position, shuttles through it, and keeps the marker list that its Close
// button hands to the marker split through the program state's
// markersHandedOver. Reached everywhere through MovieWin::instance(), which
// builds it (controls, their Open events, Open) on first use and again after
// it closed. The video cutter's editor derives from it: it builds its own
// controls through the protected constructor, replaces the members declared
// virtual and installs itself with setFactory.
class MovieWin : public platform::Window {
  Q_OBJECT

 public:
  MovieWin();
  ~MovieWin() override;

  // The one marker editor, built by the factory on first use and again after
  // it closed.
  static MovieWin& instance();
  // Whether an editor is open; never builds one.
  static bool exists();
  static void setFactory(std::function<MovieWin*()> make);

  // ---- Properties ----
  // The source opened again for this window's player; shared with the
  // silence finder, whose movie replaces it. Empty when it did not open.
  std::shared_ptr<platform::EditableMovie> previewMovie;
  // The list holds a marker set just loaded and unchanged since.
  bool setUnchangedSinceLoad = false;

  // The playing position of previewMovie in seconds; 0 without one.
  double moviePosition() const;
  void setMoviePosition(double seconds);

  // ---- Controls (owned by the window) ----
  platform::GroupBox* PlayerGroup = nullptr;
  platform::Timer RefreshTimer;
  platform::Timer KeepInFrontTimer;
  platform::StaticText* PositionText = nullptr;
  platform::GroupBox* ShuttleGroup = nullptr;
  MoviePlayerControl* PreviewPlayer = nullptr;
  platform::GroupBox* MarkersGroup = nullptr;
  platform::ListBox* MarkerList = nullptr;
  platform::PushButton* PBMarkerIn = nullptr;
  platform::PushButton* PBMarkerDel = nullptr;
  platform::PushButton* PBOpenSet = nullptr;
  platform::PushButton* PBSaveSet = nullptr;
  platform::Slider* MarkerSlider = nullptr;
  platform::EditField* ShuttleTimeField = nullptr;
  platform::PushButton* PBClearAll = nullptr;
  platform::PushButton* PBClose = nullptr;
  platform::PushButton* PBDetectSilence = nullptr;
  platform::PushButton* PBEnd = nullptr;

  // ---- Control handlers ----
  virtual void RefreshTimer_Action();
  void KeepInFrontTimer_Action();
  virtual void PreviewPlayer_Open();
  virtual void MarkerList_CellAction(int row, int column);
  bool MarkerList_CellKeyDown(int row, int column, int key, const QString& text);
  void MarkerList_Open();
  virtual bool MarkerList_CellClick(int row, int column, int x, int y);
  void MarkerList_DoubleClick();
  void MarkerList_CellTextChange(int row, int column);
  virtual void PBMarkerIn_Action();
  virtual void PBMarkerDel_Action();
  void PBOpenSet_Action();
  void PBOpenSet_Open();
  void PBSaveSet_Action();
  void PBSaveSet_Open();
  void MarkerSlider_ValueChanged();
  void ShuttleTimeField_TextChange();
  virtual bool ShuttleTimeField_KeyDown(int key, const QString& text);
  virtual void PBClearAll_Action();
  virtual void PBClose_Action();
  void PBDetectSilence_Action();
  virtual void PBEnd_Action();

  // ---- Window events ----
  virtual void MovieWin_Open();
  virtual void MovieWin_Moved();
  virtual void MovieWin_Close();

  // ---- Methods ----
  // Sorts the rows by their Start Time text and numbers them from 1.
  virtual void SortList();

  // The list's rows as their cells read, in list order.
  std::vector<MarkerRow> rows() const;
  // Appends rows, cells as given.
  void addRows(const std::vector<MarkerRow>& rows);

 protected:
  // For a derived editor that creates and binds its own controls.
  explicit MovieWin(const platform::WindowDesign& design);

  void createControls();
  void bindHandlers();
  // Binds the handlers of the controls every editor has.
  void bindMarkerHandlers();
  // A push button with its help tag, when there is one.
  static platform::PushButton* makeButton(platform::Container& in, const QString& name,
                                          platform::Rect frame, const QString& caption,
                                          const QString& helpTag);
  // Delete, Open Set, Save Set and Clear All in the markers group, Delete
  // disabled until a marker is chosen.
  struct ListButtonFrames {
    platform::Rect remove, openSet, saveSet, clearAll;
  };
  void makeListButtons(const ListButtonFrames& frames);
  // The shuttle through the source's seconds, following the thumb as it moves.
  static platform::Slider* makeShuttle(platform::Container& in, platform::Rect frame);
  // The marker list: number, start and end, the first column narrow.
  static platform::ListBox* makeMarkerList(platform::Container& in, platform::Rect frame,
                                           const QString& startHeading, const QString& endHeading);
  // Fits the shuttle to the main window's source and lists the markers handed over.
  void takeSourceAndMarkers();
  // Gives the main window's Close button back its Preview or Markers caption.
  void restoreViewButton();
  // Sorts the rows by their Start Time text and numbers them from 1.
  void sortByStart();
  // Numbers the rows 1 to n in list order.
  void renumber();
  // Puts the window at the main window's left edge, 20 points below its top.
  void placeAtMainWindow();

  bool placing_ = false;
};

}  // namespace cutter
