#include "cutter/markers/MovieWin.h"

#include "cutter/windowbase/CutterMenuBar.h"
#include "cutter/windowbase/MainWindowFinder.h"
#include "cutter/windowbase/OverMainWin.h"
#include "cutter/windowbase/ProgramState.h"
#include "platform/core/Strings.h"

#include <QPointer>

namespace cutter {
namespace {

platform::WindowDesign design() {
  return overMainWinDesign({}, {.width = 400, .height = 400, .minWidth = 400, .minHeight = 400},
                           false, false);
}

QPointer<MovieWin>& currentMovieWin() {
  static QPointer<MovieWin> current;
  return current;
}

std::function<MovieWin*()>& movieWinFactory() {
  static std::function<MovieWin*()> make = [] { return new MovieWin(); };
  return make;
}

}  // namespace

MovieWin& MovieWin::instance() {
  if (!exists()) {
    MovieWin* window = movieWinFactory()();
    currentMovieWin() = window;
    window->runOpenSequence();
  }
  return *currentMovieWin();
}

bool MovieWin::exists() {
  const QPointer<MovieWin>& current = currentMovieWin();
  return !current.isNull() && !current->IsClosed();
}

void MovieWin::setFactory(std::function<MovieWin*()> make) { movieWinFactory() = std::move(make); }

MovieWin::MovieWin() : MovieWin(design()) {
  createControls();
  bindHandlers();
}

MovieWin::MovieWin(const platform::WindowDesign& windowDesign) : platform::Window(windowDesign) {
  // Each window carries the program's menus, so File and Edit work here too.
  SetMenuBar(&CutterMenuBar::instance());
}

MovieWin::~MovieWin() = default;

void MovieWin::createControls() {
  platform::Container& window = *this;
  PlayerGroup = new platform::GroupBox(window, "PlayerGroup", {10, 15, 380, 50}, "File");
  RefreshTimer.SetPeriod(10);
  RefreshTimer.SetMode(platform::Timer::kModeMultiple);
  KeepInFrontTimer.SetPeriod(1000);
  KeepInFrontTimer.SetMode(platform::Timer::kModeMultiple);
  PositionText = new platform::StaticText(*PlayerGroup, "PositionText", {330, 40, 50, 20});
  PositionText->SetAlignment(platform::TextAlign::Right);
  ShuttleGroup = new platform::GroupBox(window, "ShuttleGroup", {11, 295, 380, 60}, "Shuttle");
  PreviewPlayer = new MoviePlayerControl(*PlayerGroup, "PreviewPlayer", {25, 42, 300, 15});
  MarkersGroup = new platform::GroupBox(window, "MarkersGroup", {10, 80, 380, 210}, "Markers");

  MarkerList = makeMarkerList(*MarkersGroup, {25, 110, 270, 170}, QStringLiteral("Start Time"),
                              QStringLiteral("End Time"));
  MarkerList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  PBMarkerIn = makeButton(*MarkersGroup, "PBMarkerIn", {310, 110, 69, 20}, "Start",
                          "Insert a marker at the current position");
  makeListButtons({.remove = {311, 170, 69, 20},
                   .openSet = {310, 230, 69, 20},
                   .saveSet = {310, 260, 69, 20},
                   .clearAll = {310, 200, 69, 20}});

  MarkerSlider = makeShuttle(*ShuttleGroup, {25, 325, 228, 16});
  ShuttleTimeField = new platform::EditField(*ShuttleGroup, "ShuttleTimeField", {319, 321, 50, 22});
  ShuttleTimeField->SetHelpTag(QStringLiteral("Enter a custom position to move the playback head"));
  ShuttleTimeField->SetBorder(true);

  PBClose = makeButton(window, "PBClose", {310, 365, 69, 20}, "Close",
                       "Close window and return to make the files...");
  PBDetectSilence =
      makeButton(window, "PBDetectSilence", {25, 365, 120, 20}, "Detect Silence",
                 "Opens the detect silence window, any markers set here will be deleted.");
  PBEnd = makeButton(*MarkersGroup, "PBEnd", {310, 140, 70, 20}, "End", {});
  PBEnd->SetEnabled(false);
}

void MovieWin::bindHandlers() {
  bindMarkerHandlers();
  KeepInFrontTimer.Action = [this] { KeepInFrontTimer_Action(); };
  PreviewPlayer->Open = [this] { PreviewPlayer_Open(); };
  MarkerList->CellTextChange = [this](int row, int column) {
    MarkerList_CellTextChange(row, column);
  };
  PBDetectSilence->Action = [this] { PBDetectSilence_Action(); };
  Moved = [this] { MovieWin_Moved(); };
}

void MovieWin::bindMarkerHandlers() {
  RefreshTimer.Action = [this] { RefreshTimer_Action(); };
  MarkerList->CellAction = [this](int row, int column) { MarkerList_CellAction(row, column); };
  MarkerList->CellKeyDown = [this](int row, int column, int key, const QString& text) {
    return MarkerList_CellKeyDown(row, column, key, text);
  };
  MarkerList->Open = [this] { MarkerList_Open(); };
  MarkerList->CellClick = [this](int row, int column, int x, int y) {
    return MarkerList_CellClick(row, column, x, y);
  };
  MarkerList->DoubleClick = [this] { MarkerList_DoubleClick(); };
  PBMarkerIn->Action = [this] { PBMarkerIn_Action(); };
  PBMarkerDel->Action = [this] { PBMarkerDel_Action(); };
  PBOpenSet->Action = [this] { PBOpenSet_Action(); };
  PBOpenSet->Open = [this] { PBOpenSet_Open(); };
  PBSaveSet->Action = [this] { PBSaveSet_Action(); };
  PBSaveSet->Open = [this] { PBSaveSet_Open(); };
  MarkerSlider->ValueChanged = [this] { MarkerSlider_ValueChanged(); };
  ShuttleTimeField->TextChange = [this] { ShuttleTimeField_TextChange(); };
  ShuttleTimeField->KeyDown = [this](int key, const QString& text) {
    return ShuttleTimeField_KeyDown(key, text);
  };
  PBClearAll->Action = [this] { PBClearAll_Action(); };
  PBClose->Action = [this] { PBClose_Action(); };
  PBClose->SetCancel(true);  // Escape closes the editor as Close does
  PBEnd->Action = [this] { PBEnd_Action(); };

  Open = [this] { MovieWin_Open(); };
  Closing = [this] { MovieWin_Close(); };
}

platform::PushButton* MovieWin::makeButton(platform::Container& in, const QString& name,
                                           platform::Rect frame, const QString& caption,
                                           const QString& helpTag) {
  auto* pushButton = new platform::PushButton(in, name, frame, caption);
  if (!helpTag.isEmpty()) pushButton->SetHelpTag(helpTag);
  return pushButton;
}

void MovieWin::makeListButtons(const ListButtonFrames& frames) {
  PBMarkerDel = makeButton(*MarkersGroup, "PBMarkerDel", frames.remove, "Delete",
                           "Delete the selected marker");
  PBMarkerDel->SetEnabled(false);
  PBOpenSet = makeButton(*MarkersGroup, "PBOpenSet", frames.openSet, "Open Set",
                         "Open a previously saved marker set");
  PBSaveSet = makeButton(*MarkersGroup, "PBSaveSet", frames.saveSet, "Save Set",
                         "Save the currently listed markers as a set");
  PBClearAll = makeButton(*MarkersGroup, "PBClearAll", frames.clearAll, "Clear All",
                          "Clear all markers from list");
}

platform::Slider* MovieWin::makeShuttle(platform::Container& in, platform::Rect frame) {
  auto* slider = new platform::Slider(in, "MarkerSlider", frame);
  slider->SetHelpTag(QStringLiteral("Shuttle through the track"));
  slider->SetMinimum(0);
  slider->SetMaximum(100);
  slider->SetValue(0);
  slider->SetLineStep(1);
  slider->SetPageStep(5);
  slider->SetLiveScroll(true);
  return slider;
}

platform::ListBox* MovieWin::makeMarkerList(platform::Container& in, platform::Rect frame,
                                            const QString& startHeading,
                                            const QString& endHeading) {
  auto* list = new platform::ListBox(in, "MarkerList", frame, 3);
  list->SetHelpTag(QStringLiteral(
      "The current list of markers. Double click any marker number to jump to that marker, or "
      "edit marker times by clicking on them to make them editable."));
  list->SetColumnWidths(QStringLiteral("50,*"));
  list->SetHeadings({QStringLiteral("No."), startHeading, endHeading});
  list->SetHasHeading(true);
  return list;
}

double MovieWin::moviePosition() const { return previewMovie ? PreviewPlayer->Position() : 0.0; }

void MovieWin::setMoviePosition(double seconds) {
  if (previewMovie) PreviewPlayer->SetPosition(seconds);
}

// ---- Window events ----

void MovieWin::PreviewPlayer_Open() {
  previewMovie.reset();
  if (const MainWindowReach* main = openMainWindowReach();
      main != nullptr && main->openSourceFile())
    previewMovie = platform::EditableMovie::openEditable(main->openSourceFile().NativePath());
  PreviewPlayer->SetMovie(previewMovie);
}

void MovieWin::MovieWin_Open() {
  placeAtMainWindow();
  // The textured (metal) look has no counterpart here: nothing to set.
  takeSourceAndMarkers();
}

void MovieWin::takeSourceAndMarkers() {
  const MainWindowReach* main = openMainWindowReach();
  const double duration = main != nullptr ? main->openSourceDuration() : 0.0;
  MarkerSlider->SetMaximum(platform::ToInt32(duration));
  const std::string& markers = ProgramState::current().markersHandedOver();
  if (!markers.empty()) addRows(markerRows(markers));
}

void MovieWin::MovieWin_Moved() {
  if (!placing_) placeAtMainWindow();
}

void MovieWin::placeAtMainWindow() { placeOverMainWin(*this, 0, 20, placing_); }

void MovieWin::MovieWin_Close() {
  RefreshTimer.SetMode(platform::Timer::kModeOff);
  KeepInFrontTimer.SetMode(platform::Timer::kModeOff);
  // The window goes once the event loop is back; its sound stops now.
  PreviewPlayer->Stop();
  restoreViewButton();
}

void MovieWin::restoreViewButton() {
  MainWindowReach* main = openMainWindowReach();
  if (main == nullptr) return;
  if (platform::equalsIgnoreCase(main->viewButton().Caption().toStdString(), "Close")) {
    main->showViewCaption();
    main->viewButton().SetEnabled(true);
  }
}

// ---- Timers ----

void MovieWin::RefreshTimer_Action() {
  const double position = moviePosition();
  if (ProgramState::current().settings().value().splitMode == SplitMode::ByTime) {
    if (Width() != 400 || Height() != 120) {
      SetWidth(400);
      SetHeight(120);
    }
    PBClose->SetTop(80);
    MarkersGroup->SetTop(125);
  } else {
    PBClose->SetTop(365);
    MarkersGroup->SetTop(80);
    if (Width() != 400 || Height() != 400) {
      SetWidth(400);
      SetHeight(400);
    }
  }
  PositionText->SetText(QString::fromStdString(timeText(position)));
  if (MarkerList->ListIndex() < 0) PBMarkerDel->SetEnabled(false);
  PBClearAll->SetEnabled(MarkerList->ListCount() > 0);
  PBSaveSet->SetEnabled(MarkerList->ListCount() > 0 && !setUnchangedSinceLoad);
}

void MovieWin::KeepInFrontTimer_Action() {
  // Kept in front of the main window without taking the keyboard, and never
  // over a dialog or while another program is in front.
  if (!mayComeOverMainWin(*this)) return;
  if (platform::Window* main = openMainWindow(); main != nullptr && parentWidget() != main)
    ShowWithin(*main);
  raise();
}

// ---- Shuttle ----

void MovieWin::MarkerSlider_ValueChanged() {
  const int seconds = MarkerSlider->Value();
  setMoviePosition(seconds);
  ShuttleTimeField->SetText(QString::fromStdString(platform::Str(seconds)));
  PreviewPlayer->Refresh();
}

void MovieWin::ShuttleTimeField_TextChange() {
  if (ShuttleTimeField->Text().isEmpty()) ShuttleTimeField->SetText(QStringLiteral("0"));
}

bool MovieWin::ShuttleTimeField_KeyDown(int key, const QString& text) {
  if (text.size() == 1 &&
      ((text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9')) || text[0] == QLatin1Char('.')))
    return false;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    const QString typed = ShuttleTimeField->Text();
    if (!typed.isEmpty()) {
      PreviewPlayer->SetPosition(timeValue(typed.toStdString()));
      PreviewPlayer->Refresh();
    }
    return false;
  }
  // Backspace edits; Tab still moves the focus on, Escape closes the window.
  return key != Qt::Key_Backspace && key != Qt::Key_Tab && key != Qt::Key_Backtab &&
         key != Qt::Key_Escape;
}

}  // namespace cutter
