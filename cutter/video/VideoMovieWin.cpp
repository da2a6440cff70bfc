#include "cutter/video/VideoMovieWin.h"

#include "cutter/app/App.h"
#include "cutter/mainwindow/MainWin.h"
#include "cutter/windowbase/OverMainWin.h"
#include "cutter/markerdata/MarkerString.h"
#include "platform/media/EditableMovie.h"
#include "platform/ui/Screens.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>

#include <cmath>
#include <stdexcept>

namespace cutter::video {
namespace {

// The position display looks at the clock about once a picture.
constexpr int kDisplayMilliseconds = 20;
// Where the layout puts the player before it takes its movie's size.
constexpr platform::Rect kPlayerFrame{30, 15, 340, 272};

platform::WindowDesign design() {
  // The open event sets the height limits once the player has its size.
  return overMainWinDesign(QStringLiteral("Untitled"),
                           {.width = 400, .height = 580, .minWidth = 400}, true, true);
}

void refreshMainWindow() {
  if (cutter::MainWin* main = cutter::MainWin::existing()) main->Refresh();
}

}  // namespace

MovieWin::MovieWin() : cutter::MovieWin(design()) {
  createVideoControls();
  bindVideoHandlers();
  // Keys are looked at before the focused control takes them.
  qApp->installEventFilter(this);
}

MovieWin::~MovieWin() = default;

void MovieWin::install() {
  cutter::MovieWin::setFactory([] { return new MovieWin(); });
}

MovieWin& MovieWin::instance() {
  auto* editor = dynamic_cast<MovieWin*>(&cutter::MovieWin::instance());
  if (editor == nullptr) throw std::logic_error("The video marker editor is not installed");
  return *editor;
}

void MovieWin::createVideoControls() {
  platform::Container& window = *this;
  Player = new VideoMoviePlayer(window, "PreviewPlayer", kPlayerFrame);
  PreviewPlayer = Player;
  locks_[Player] = {.left = true, .top = true};

  MarkerSlider = makeShuttle(window, {30, 306, 260, 16});
  locks_[MarkerSlider] = {.left = true, .right = true, .bottom = true};

  ShuttleTimeField = new platform::EditField(window, "ShuttleTimeField", {300, 306, 69, 22});
  ShuttleTimeField->SetHelpTag(QStringLiteral("Enter a custom position to move the playback head"));
  ShuttleTimeField->SetBorder(true);
  ShuttleTimeField->SetFont(QStringLiteral("System"), 10);
  locks_[ShuttleTimeField] = {.right = true, .bottom = true};

  MarkersGroup = new platform::GroupBox(window, "MarkersGroup", {20, 330, 360, 214}, "Markers");
  locks_[MarkersGroup] = {.left = true, .right = true, .bottom = true};
  PBClose = makeButton(window, "PBClose", {301, 550, 69, 20}, "Close", {});
  locks_[PBClose] = {};

  MarkerList = makeMarkerList(*MarkersGroup, {30, 355, 260, 178}, QStringLiteral("In Time"),
                              QStringLiteral("Out Time"));
  MarkerList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  fitListColumns();
  locks_[MarkerList] = {.left = true, .right = true};

  PBMarkerIn =
      makeButton(*MarkersGroup, "PBMarkerIn", {300, 355, 69, 20}, "In",
                 "Insert an in marker at the current position, this is the start of an edit");
  makeListButtons({.remove = {300, 415, 69, 20},
                   .openSet = {300, 478, 69, 20},
                   .saveSet = {300, 513, 69, 20},
                   .clearAll = {300, 445, 69, 20}});
  PBEnd = makeButton(*MarkersGroup, "PBEnd", {300, 385, 70, 20}, "Out",
                     "Insert an out marker at the current position, this is the end of an edit");
  PBEnd->SetEnabled(false);
  for (platform::Control* inGroup : std::initializer_list<platform::Control*>{
           PBMarkerIn, PBMarkerDel, PBOpenSet, PBSaveSet, PBClearAll, PBEnd})
    locks_[inGroup] = {.right = true};

  PositionDisplayTimer.SetPeriod(kDisplayMilliseconds);
  PBMakeFromEditor =
      makeButton(window, "PBMakeFromEditor", {30, 549, 69, 22}, "Make", "Split the selected file");
  PBMakeFromEditor->SetFont(QStringLiteral("Arial"), 12);
  PBMakeFromEditor->SetEnabled(false);
  locks_[PBMakeFromEditor] = {.left = true, .bottom = true};
  SplitProgressBar = new platform::ProgressBar(window, "SplitProgressBar", {110, 551, 178, 20});
  SplitProgressBar->SetMaximum(100);
  SplitProgressBar->SetValue(0);
  locks_[SplitProgressBar] = {.left = true, .right = true, .bottom = true};
  RefreshTimer.SetPeriod(100);
  RefreshTimer.SetMode(platform::Timer::kModeOff);
}

void MovieWin::bindVideoHandlers() {
  bindMarkerHandlers();
  Player->Open = [this] { PreviewPlayer_Open(); };
  Player->Started = [this] { PreviewPlayer_Play(); };
  Player->Stopped = [this] { PreviewPlayer_Stop(); };
  Player->MouseMove = [this](int x, int y) { PreviewPlayer_MouseMove(x, y); };
  ShuttleTimeField->MouseEnter = [this] { ShuttleTimeField_MouseEnter(); };
  MarkerList->Change = [this] { MarkerList_Change(); };
  PositionDisplayTimer.Action = [this] { PositionDisplayTimer_Run(); };
  PBMakeFromEditor->Action = [this] { PBMakeFromEditor_Action(); };
  PBOpenSet->Action = [this] { PBOpenSet_Action(); };

  CancelClose = [this](bool appQuitting) { return MovieWin_CancelClose(appQuitting); };
  Resized = [this] {
    MovieWin_Resizing();
    followLocks();
    MovieWin_Resized();
  };
  KeyDown = [this](int key, const QString& text) { return MovieWin_KeyDown(key, text); };
}

// ---- Player ----

void MovieWin::PreviewPlayer_Open() {
  previewMovie.reset();
  if (const cutter::MainWin* main = cutter::MainWin::existing();
      main != nullptr && main->sourceFile)
    previewMovie = platform::EditableMovie::openEditableVideo(main->sourceFile.NativePath());
  // A source gone since it was loaded leaves the player empty.
  Player->SetMovie(previewMovie);
  SetWidth(Player->Width() + 60);
  Player->SetAutoResize(true);
  Player->Refresh();
}

void MovieWin::PreviewPlayer_Play() {
  if (!displayRunning()) runDisplay();
  Player->player().Poll();
}

void MovieWin::PreviewPlayer_Stop() { killDisplay(); }

void MovieWin::PreviewPlayer_MouseMove(int, int) {
  if (!displayRunning()) runDisplay();
}

void MovieWin::PreviewPlayer_Close() {
  if (Player->Rate() > 0) Player->Stop();
}

void MovieWin::runDisplay() { PositionDisplayTimer.SetMode(platform::Timer::kModeMultiple); }

void MovieWin::killDisplay() { PositionDisplayTimer.SetMode(platform::Timer::kModeOff); }

void MovieWin::PositionDisplayTimer_Run() {
  if (Player->IsMovieDone()) {
    killDisplay();
    return;
  }
  ShuttleTimeField->SetText(QString::fromStdString(timeText(Player->Position())));
}

// ---- Window ----

void MovieWin::setLimits(QSize minimum, QSize maximum) {
  minimum_ = minimum;
  // A screen lower than the smallest editor still shows the whole editor.
  maximum_ = maximum.expandedTo(minimum);
  // The limits are of the content area; the menu bar, when shown, comes on top.
  const int extra = Height() > 0 ? height() - Height() : 0;
  setMinimumSize(minimum.width(), minimum.height() + extra);
  setMaximumSize(maximum_.width(), maximum_.height() + extra);
}

void MovieWin::MovieWin_Open() {
  placeAtMainWindow();
  // The brushed-metal look has no counterpart here.
  const int screenHeight = platform::ScreenRect(0).height();
  // The player has taken its movie's size: the band it left free under it
  // goes, and what lies below moves up.
  const int band =
      std::max(0, kPlayerFrame.top + kPlayerFrame.height - (Player->Top() + Player->Height()));
  const cutter::App& app = cutter::App::instance();
  if (app.settings().value().splitMode == SplitMode::ByTime) {
    SetWidth(400);
    SetHeight(330 - band);
    setLimits({400, 330 - band}, {32000, screenHeight});
    locks_[PBClose] = {};
    locks_[Player].right = locks_[Player].bottom = false;
    PBClose->SetTop(Player->Top() + Player->Height() + 15);
    for (platform::Control* hidden : std::initializer_list<platform::Control*>{
             MarkersGroup, ShuttleTimeField, MarkerSlider, SplitProgressBar, PBMakeFromEditor})
      hidden->SetVisible(false);
  } else {
    SetWidth(400);
    SetHeight(580 - band);
    const int widest = static_cast<int>(std::trunc(screenHeight / 3.0 * 4.0 - 300.0));
    setLimits({400, 580 - band}, {std::max(400, widest), screenHeight});
    PBClose->SetTop(550 - band);
    for (const auto& [control, locks] : locks_)
      if (locks.bottom && !locks.top) control->SetTop(control->Top() - band);
    for (platform::Control* shown :
         std::initializer_list<platform::Control*>{MarkersGroup, ShuttleTimeField, MarkerSlider})
      shown->SetVisible(true);
  }
  lockedSize_ = QSize(Width(), Height());
  takeSourceAndMarkers();
}

void MovieWin::MovieWin_Resizing() {
  locks_[PBClose].right = locks_[PBClose].bottom = true;
  locks_[Player] = {.left = true, .top = true, .right = true, .bottom = true};
}

void MovieWin::followLocks() {
  const QSize now(Width(), Height());
  const int dx = now.width() - lockedSize_.width();
  const int dy = now.height() - lockedSize_.height();
  lockedSize_ = now;
  if (dx == 0 && dy == 0) return;
  for (const auto& [control, locks] : locks_) followEdges(*control, locks, dx, dy);
  if (dx != 0) fitListColumns();
}

void MovieWin::fitListColumns() {
  // The two time columns share what the scroll bar leaves, so the last one
  // ends where the bar begins and its times show whole.
  const int bar = MarkerList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                   MarkerList->verticalScrollBar());
  const int times = std::max(0, MarkerList->Width() - 2 * MarkerList->frameWidth() - bar - 50);
  MarkerList->SetColumnWidths(QStringLiteral("50,%1,%2").arg(times / 2).arg(times - times / 2));
}

void MovieWin::MovieWin_Resized() {
  if (cutter::App::instance().settings().value().splitMode == SplitMode::ByMarkers) return;
  locks_[PBClose] = {};
  PBClose->SetTop(Player->Top() + Player->Height() + 15);
  PBClose->SetLeft(Player->Left() + Player->Width() - PBClose->Width());
}

bool MovieWin::MovieWin_CancelClose(bool) {
  refreshMainWindow();
  killDisplay();
  return false;
}

void MovieWin::MovieWin_Close() {
  PreviewPlayer_Close();
  refreshMainWindow();
  killDisplay();
  RefreshTimer.SetMode(platform::Timer::kModeOff);
  restoreViewButton();
}

}  // namespace cutter::video
