#include "cutter/markers/MovieWin.h"

#include "cutter/core/App.h"
#include "cutter/mainwindow/MainWin.h"
#include "platform/core/Strings.h"

#include <QApplication>
#include <QPointer>

namespace cutter {
namespace {

platform::WindowDesign design() {
  platform::WindowDesign d;
  d.width = 400;
  d.height = 400;
  d.visible = true;
  d.closeButton = false;
  d.minimizeButton = false;
  d.maximizeButton = false;
  d.resizable = false;
  d.minWidth = 400;
  d.minHeight = 400;
  return d;
}

platform::PushButton* button(platform::Container& in, const QString& name, platform::Rect frame,
                             const QString& caption, const QString& helpTag) {
  auto* pushButton = new platform::PushButton(in, name, frame, caption);
  if (!helpTag.isEmpty()) pushButton->SetHelpTag(helpTag);
  return pushButton;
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
  _CreateControls0();
  bindHandlers();
}

MovieWin::MovieWin(const platform::WindowDesign& windowDesign) : platform::Window(windowDesign) {}

MovieWin::~MovieWin() = default;

void MovieWin::_CreateControls0() {
  platform::Container& window = *this;
  GroupBox2 = new platform::GroupBox(window, "GroupBox2", {10, 15, 380, 50}, "File");
  Timer1.SetPeriod(10);
  Timer1.SetMode(platform::Timer::kModeMultiple);
  Timer2.SetPeriod(1000);
  Timer2.SetMode(platform::Timer::kModeMultiple);
  Movietimefield = new platform::StaticText(*GroupBox2, "Movietimefield", {330, 40, 50, 20});
  Movietimefield->SetAlignment(platform::TextAlign::Right);
  GroupBox1 = new platform::GroupBox(window, "GroupBox1", {11, 295, 380, 60}, "Shuttle");
  MoviePlayer1 = new MoviePlayerControl(*GroupBox2, "MoviePlayer1", {25, 42, 300, 15});
  GroupBox3 = new platform::GroupBox(window, "GroupBox3", {10, 80, 380, 210}, "Markers");

  MarkerList = new platform::ListBox(*GroupBox3, "MarkerList", {25, 110, 270, 170}, 3);
  MarkerList->SetHelpTag(QStringLiteral(
      "The current list of markers. Double click any marker number to jump to that marker, or "
      "edit marker times by clicking on them to make them editable."));
  MarkerList->SetColumnWidths(QStringLiteral("50,*"));
  MarkerList->SetHeadings(
      {QStringLiteral("No."), QStringLiteral("Start Time"), QStringLiteral("End Time")});
  MarkerList->SetHasHeading(true);
  MarkerList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  PBMarkerIn = button(*GroupBox3, "PBMarkerIn", {310, 110, 69, 20}, "Start",
                      "Insert a marker at the current position");
  PBMarkerDel =
      button(*GroupBox3, "PBMarkerDel", {311, 170, 69, 20}, "Delete", "Delete the selected marker");
  PBMarkerDel->SetEnabled(false);
  PBOpenSet = button(*GroupBox3, "PBOpenSet", {310, 230, 69, 20}, "Open Set",
                     "Open a previously saved marker set");
  PBSaveSet = button(*GroupBox3, "PBSaveSet", {310, 260, 69, 20}, "Save Set",
                     "Save the currently listed markers as a set");

  MarkerSlider = new platform::Slider(*GroupBox1, "MarkerSlider", {25, 325, 228, 16});
  MarkerSlider->SetHelpTag(QStringLiteral("Shuttle through the track"));
  MarkerSlider->SetMinimum(0);
  MarkerSlider->SetMaximum(100);
  MarkerSlider->SetValue(0);
  MarkerSlider->SetLineStep(1);
  MarkerSlider->SetPageStep(5);
  MarkerSlider->SetLiveScroll(true);
  Slidertimefield = new platform::EditField(*GroupBox1, "Slidertimefield", {319, 321, 50, 22});
  Slidertimefield->SetHelpTag(QStringLiteral("Enter a custom position to move the playback head"));
  Slidertimefield->SetBorder(true);

  PBClearAll = button(*GroupBox3, "PBClearAll", {310, 200, 69, 20}, "Clear All",
                      "Clear all markers from list");
  PBClose = button(window, "PBClose", {310, 365, 69, 20}, "Close",
                   "Close window and return to make the files...");
  PBDS = button(window, "PBDS", {25, 365, 120, 20}, "Detect Silence",
                "Opens the detect silence window, any markers set here will be deleted.");
  PBEnd = button(*GroupBox3, "PBEnd", {310, 140, 70, 20}, "End", {});
  PBEnd->SetEnabled(false);
}

void MovieWin::bindHandlers() {
  Timer1.Action = [this] { Timer1_Action(); };
  Timer2.Action = [this] { Timer2_Action(); };
  MoviePlayer1->Open = [this] { MoviePlayer1_Open(); };
  MarkerList->CellAction = [this](int row, int column) { MarkerList_CellAction(row, column); };
  MarkerList->CellKeyDown = [this](int row, int column, int key, const QString& text) {
    return MarkerList_CellKeyDown(row, column, key, text);
  };
  MarkerList->Open = [this] { MarkerList_Open(); };
  MarkerList->CellClick = [this](int row, int column, int x, int y) {
    return MarkerList_CellClick(row, column, x, y);
  };
  MarkerList->DoubleClick = [this] { MarkerList_DoubleClick(); };
  MarkerList->CellTextChange = [this](int row, int column) {
    MarkerList_CellTextChange(row, column);
  };
  PBMarkerIn->Action = [this] { PBMarkerIn_Action(); };
  PBMarkerDel->Action = [this] { PBMarkerDel_Action(); };
  PBOpenSet->Action = [this] { PBOpenSet_Action(); };
  PBOpenSet->Open = [this] { PBOpenSet_Open(); };
  PBSaveSet->Action = [this] { PBSaveSet_Action(); };
  PBSaveSet->Open = [this] { PBSaveSet_Open(); };
  MarkerSlider->ValueChanged = [this] { MarkerSlider_ValueChanged(); };
  Slidertimefield->TextChange = [this] { Slidertimefield_TextChange(); };
  Slidertimefield->KeyDown = [this](int key, const QString& text) {
    return Slidertimefield_KeyDown(key, text);
  };
  PBClearAll->Action = [this] { PBClearAll_Action(); };
  PBClose->Action = [this] { PBClose_Action(); };
  PBDS->Action = [this] { PBDS_Action(); };
  PBEnd->Action = [this] { PBEnd_Action(); };

  Open = [this] { MovieWin_Open(); };
  Moved = [this] { MovieWin_Moved(); };
  Closing = [this] { MovieWin_Close(); };
}

double MovieWin::moviePosition() const { return markerMovie ? MoviePlayer1->Position() : 0.0; }

void MovieWin::setMoviePosition(double seconds) {
  if (markerMovie) MoviePlayer1->SetPosition(seconds);
}

// ---- Window events ----

void MovieWin::MoviePlayer1_Open() {
  markerMovie.reset();
  if (const MainWin* main = MainWin::existing(); main != nullptr && main->Filein)
    markerMovie = platform::EditableMovie::openEditable(main->Filein.NativePath());
  MoviePlayer1->SetMovie(markerMovie);
}

void MovieWin::MovieWin_Open() {
  placeAtMainWindow();
  // The textured (metal) look has no counterpart here: nothing to set.
  const MainWin* main = MainWin::existing();
  const double duration = main != nullptr && main->MovieIn ? main->MovieIn->Duration() : 0.0;
  MarkerSlider->SetMaximum(platform::ToInt32(duration));
  const std::string& markers = App::instance().markers;
  if (!markers.empty()) addRows(markerRows(markers));
}

void MovieWin::MovieWin_Moved() {
  if (!placing_) placeAtMainWindow();
}

void MovieWin::placeAtMainWindow() {
  const MainWin* main = MainWin::existing();
  if (main == nullptr) return;
  const int left = main->Left();
  const int top = main->Top() + 20;
  if (Left() == left && Top() == top) return;
  placing_ = true;
  SetLeft(left);
  SetTop(top);
  placing_ = false;
}

void MovieWin::MovieWin_Close() {
  Timer1.SetMode(platform::Timer::kModeOff);
  Timer2.SetMode(platform::Timer::kModeOff);
  // The window goes once the event loop is back; its sound stops now.
  MoviePlayer1->Stop();
  MainWin* main = MainWin::existing();
  if (main == nullptr) return;
  if (platform::equalsIgnoreCase(main->PBView->Caption().toStdString(), "Close")) {
    main->PBView->SetCaption(App::instance().splitmode == 0 ? QStringLiteral("Preview")
                                                            : QStringLiteral("Markers"));
    main->PBView->SetEnabled(true);
  }
}

// ---- Timers ----

void MovieWin::Timer1_Action() {
  const double position = moviePosition();
  if (App::instance().splitmode == 0) {
    if (Width() != 400 || Height() != 120) {
      SetWidth(400);
      SetHeight(120);
    }
    PBClose->SetTop(80);
    GroupBox3->SetTop(125);
  } else {
    PBClose->SetTop(365);
    GroupBox3->SetTop(80);
    if (Width() != 400 || Height() != 400) {
      SetWidth(400);
      SetHeight(400);
    }
  }
  Movietimefield->SetText(QString::fromStdString(timeText(position)));
  if (MarkerList->ListIndex() < 0) PBMarkerDel->SetEnabled(false);
  PBClearAll->SetEnabled(MarkerList->ListCount() > 0);
  PBSaveSet->SetEnabled(MarkerList->ListCount() > 0 && !freshset);
}

void MovieWin::Timer2_Action() {
  if (!Visible() || isActiveWindow()) return;
  // Kept in front of the main window without taking the keyboard, and never
  // over a dialog or while another program is in front.
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal != this) return;
  if (QGuiApplication::applicationState() != Qt::ApplicationActive) return;
  if (MainWin* main = MainWin::existing(); main != nullptr && parentWidget() != main)
    ShowWithin(*main);
  raise();
}

// ---- Shuttle ----

void MovieWin::MarkerSlider_ValueChanged() {
  const int seconds = MarkerSlider->Value();
  setMoviePosition(seconds);
  Slidertimefield->SetText(QString::fromStdString(platform::Str(seconds)));
  MoviePlayer1->Refresh();
}

void MovieWin::Slidertimefield_TextChange() {
  if (Slidertimefield->Text().isEmpty()) Slidertimefield->SetText(QStringLiteral("0"));
}

bool MovieWin::Slidertimefield_KeyDown(int key, const QString& text) {
  if (text.size() == 1 &&
      ((text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9')) || text[0] == QLatin1Char('.')))
    return false;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    const QString typed = Slidertimefield->Text();
    if (!typed.isEmpty()) {
      MoviePlayer1->SetPosition(timeValue(typed.toStdString()));
      MoviePlayer1->Refresh();
    }
    return false;
  }
  // Backspace edits; Tab still moves the focus on.
  return key != Qt::Key_Backspace && key != Qt::Key_Tab && key != Qt::Key_Backtab;
}

}  // namespace cutter
