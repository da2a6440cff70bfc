#include "cutter/markers/SilenceWin.h"

#include "cutter/app/OverMainWin.h"
#include "cutter/mainwindow/MainWin.h"
#include "cutter/markers/LevelDisplays.h"
#include "platform/core/Strings.h"

#include <QPainter>

namespace cutter {
namespace {

platform::WindowDesign design() {
  platform::WindowDesign d;
  // Only the height can change; the width is the minimum.
  d.width = 350;
  d.height = 490;
  d.visible = true;
  d.closeButton = false;
  d.minimizeButton = false;
  d.maximizeButton = false;
  d.resizable = true;
  d.minWidth = 350;
  d.minHeight = 450;
  d.maxWidth = 350;
  d.maxHeight = 32000;
  return d;
}

// Where the list starts and what the button row below it needs.
constexpr int kListTop = 300;
constexpr int kBelowList = 40;

platform::StaticText* label(platform::Container& in, const QString& name, platform::Rect frame,
                            const QString& text) {
  return new platform::StaticText(in, name, frame, text);
}

platform::StaticText* valueLabel(platform::Container& in, const QString& name, platform::Rect frame,
                                 const QString& text) {
  auto* shown = label(in, name, frame, text);
  shown->SetAlignment(platform::TextAlign::Center);
  return shown;
}

platform::Slider* slider(platform::Container& in, const QString& name, platform::Rect frame,
                         int minimum, int maximum, int value, int pageStep,
                         const QString& helpTag) {
  auto* control = new platform::Slider(in, name, frame);
  control->SetMinimum(minimum);
  control->SetMaximum(maximum);
  control->SetValue(value);
  control->SetLineStep(1);
  control->SetPageStep(pageStep);
  control->SetLiveScroll(true);
  if (!helpTag.isEmpty()) control->SetHelpTag(helpTag);
  return control;
}

platform::PushButton* button(platform::Container& in, const QString& name, platform::Rect frame,
                             const QString& caption, const QString& helpTag) {
  auto* pushButton = new platform::PushButton(in, name, frame, caption);
  pushButton->SetHelpTag(helpTag);
  return pushButton;
}

}  // namespace

SilenceWin::SilenceWin() : platform::Window(design()) {
  _CreateControls0();
  bindHandlers();
}

SilenceWin::~SilenceWin() = default;

void SilenceWin::_CreateControls0() {
  platform::Container& window = *this;
  Canvas1 = new platform::Canvas(window, "Canvas1", {10, 10, 235, 61});
  Canvas1->SetHelpTag(QStringLiteral("The EQ"));
  Canvas2 = new platform::Canvas(window, "Canvas2", {255, 10, 30, 61});
  Canvas2->SetHelpTag(QStringLiteral("Output Levels"));
  StaticText8 = label(window, "StaticText8", {295, 12, 45, 14}, QStringLiteral("Silent"));
  StaticText8->SetTextSize(10);
  Oval1 = new platform::RoundRectangle(window, "Oval1", {306, 32, 18, 18});
  Oval1->SetOval(18, 18);
  Oval1->SetFillColor(QColor(255, 5, 0));
  Oval1->SetBorderColor(QColor(125, 125, 125));
  Oval1->SetHelpTag(QStringLiteral("Red = no silence / Green = silence detected"));

  GroupBox1 = new platform::GroupBox(window, "GroupBox1", {10, 80, 330, 150});
  StaticText2 = label(*GroupBox1, "StaticText2", {20, 92, 140, 20}, "Sensitivity (0-100)");
  Slider2 = slider(*GroupBox1, "Slider2", {160, 92, 130, 20}, 0, 100, 0, 5,
                   "Can compensate for background noise");
  SensitivityText = valueLabel(*GroupBox1, "SensitivityText", {295, 92, 35, 20}, "0");
  StaticText3 = label(*GroupBox1, "StaticText3", {20, 122, 140, 20}, "Silence Length (1-10)");
  Slider3 = slider(*GroupBox1, "Slider3", {160, 122, 130, 20}, 1, 10, 2, 1,
                   "Length of silence to detect, normally 2 seconds between tracks");
  SLText = valueLabel(*GroupBox1, "SLText", {295, 122, 35, 20}, "2");
  StaticText7 = label(*GroupBox1, "StaticText7", {20, 152, 140, 20}, "Rate (x1-20)");
  Slider4 = slider(*GroupBox1, "Slider4", {160, 152, 130, 20}, 1, 20, 1, 1,
                   "Rate at which to detect silence, slower is more accurate. Rates of 2 and "
                   "higher automatically mute output.");
  RateText = valueLabel(*GroupBox1, "RateText", {295, 152, 35, 20}, "1");
  StaticText1 = label(*GroupBox1, "StaticText1", {20, 190, 140, 20}, "Endpoint correction");
  PopupMenu1 = new platform::PopupMenu(*GroupBox1, "PopupMenu1", {160, 188, 70, 22});
  PopupMenu1->AddRows(
      {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"});
  PopupMenu1->SetListIndex(10);
  PopupMenu1->SetHelpTag(QStringLiteral("Corrects the endpoint to avoid clipping"));
  CheckBox1 = new platform::CheckBox(*GroupBox1, "CheckBox1", {245, 190, 80, 20}, "Mute");
  CheckBox1->SetHelpTag(QStringLiteral("Mute output"));

  ProgressBar1 = new platform::ProgressBar(window, "ProgressBar1", {10, 244, 250, 16});
  ProgressBar1->SetHelpTag(QStringLiteral("Detection progress"));
  Movietimefield2 = new platform::StaticText(window, "Movietimefield2", {265, 242, 75, 20});
  Movietimefield2->SetAlignment(platform::TextAlign::Right);
  Slider1 = slider(window, "Slider1", {10, 268, 250, 20}, 0, 100, 0, 20, {});
  Slider1->SetLiveScroll(false);

  ListBox1 = new platform::ListBox(window, "ListBox1",
                                   {10, kListTop, 330, 490 - kListTop - kBelowList}, 3);
  ListBox1->SetHeadings({QStringLiteral("Start"), QStringLiteral("End"), QStringLiteral("Length")});
  ListBox1->SetHasHeading(true);
  ListBox1->SetHelpTag(QStringLiteral("Detected silences are listed here"));

  const int buttonsTop = 490 - 30;
  PBStart = button(window, "PBStart", {10, buttonsTop, 76, 20}, "Start", "Start Detection");
  PBStart->SetEnabled(false);
  PBStop = button(window, "PBStop", {94, buttonsTop, 76, 20}, "Stop", "Stop detection");
  PBStop->SetEnabled(false);
  PBClear = button(window, "PBClear", {178, buttonsTop, 76, 20}, "Clear", "Clear list");
  PBClear->SetEnabled(false);
  PBClose =
      button(window, "PBClose", {262, buttonsTop, 76, 20}, "Close", "Close window and set markers");

  // Invisible, below the visible area: it only plays the sound.
  MoviePlayer1 = new MoviePlayerControl(window, "MoviePlayer1", {10, 600, 300, 15});
  MoviePlayer1->SetVisible(false);

  // The detector follows every frame played whenever the tick comes, so the
  // tick only paces the displays.
  Timer1.SetPeriod(20);
  Timer2.SetPeriod(100);
  Timer2.SetMode(platform::Timer::kModeMultiple);
}

void SilenceWin::bindHandlers() {
  Canvas1->Paint = [this](QPainter& painter) {
    if (!equalizer_.isNull()) painter.drawImage(0, 0, equalizer_);
  };
  Canvas2->Paint = [this](QPainter& painter) {
    if (meterShown_) paintOutputMeter(painter, Canvas2->size(), meterCount, meterLeft, meterRight);
  };
  Timer1.Action = [this] { Timer1_Action(); };
  Timer2.Action = [this] { Timer2_Action(); };
  Slider2->ValueChanged = [this] { Slider2_ValueChanged(); };
  Slider2->Open = [this] { Slider2_Open(); };
  Slider3->ValueChanged = [this] { Slider3_ValueChanged(); };
  Slider3->Open = [this] { Slider3_Open(); };
  MoviePlayer1->Started = [this] { MoviePlayer1_Play(); };
  MoviePlayer1->Open = [this] { MoviePlayer1_Open(); };
  MoviePlayer1->Stopped = [this] { MoviePlayer1_Stop(); };
  PBClose->Action = [this] { PBClose_Action(); };
  PBClear->Action = [this] { PBClear_Action(); };
  Slider4->ValueChanged = [this] { Slider4_ValueChanged(); };
  PBStart->Action = [this] { PBStart_Action(); };
  PBStop->Action = [this] { PBStop_Action(); };
  CheckBox1->Action = [this] { CheckBox1_Action(); };
  PopupMenu1->Change = [this] { PopupMenu1_Change(); };
  PopupMenu1->Open = [this] { PopupMenu1_Open(); };
  Slider1->ValueChanged = [this] { Slider1_ValueChanged(); };

  Open = [this] { SilenceWin_Open(); };
  Moved = [this] { SilenceWin_Moved(); };
  Resized = [this] { SilenceWin_Resized(); };
  Closing = [this] { SilenceWin_Close(); };
}

// ---- Window events ----

void SilenceWin::SilenceWin_Open() {
  placeAtMainWindow();
  // The brushed-metal look has no counterpart here: nothing to set.
  ec = 1.0;
}

void SilenceWin::SilenceWin_Moved() {
  if (!placing_) placeAtMainWindow();
}

void SilenceWin::placeAtMainWindow() { placeOverMainWin(*this, 25, 20, placing_); }

void SilenceWin::SilenceWin_Resized() {
  // The list grows with the window; the buttons stay at its bottom.
  ListBox1->SetHeight(std::max(60, Height() - kListTop - kBelowList));
  for (platform::PushButton* pushButton : {PBStart, PBStop, PBClear, PBClose})
    pushButton->SetTop(Height() - 30);
}

void SilenceWin::SilenceWin_Close() {
  Timer1.SetMode(platform::Timer::kModeOff);
  Timer2.SetMode(platform::Timer::kModeOff);
  // The window goes once the event loop is back; its sound stops now.
  MoviePlayer1->Stopped = [] {};
  MoviePlayer1->Stop();
}

// ---- Settings ----

void SilenceWin::Slider2_Open() { Slider2->SetEnabled(true); }
void SilenceWin::Slider3_Open() { Slider3->SetEnabled(true); }
void SilenceWin::PopupMenu1_Open() { PopupMenu1->SetEnabled(true); }

void SilenceWin::Slider2_ValueChanged() {
  sensitivity = Slider2->Value();
  SensitivityText->SetText(QString::number(sensitivity));
}

void SilenceWin::Slider3_ValueChanged() {
  Silence = Slider3->Value();
  SLText->SetText(QString::number(Silence));
}

void SilenceWin::Slider4_ValueChanged() {
  myRate = Slider4->Value();
  RateText->SetText(QString::number(Slider4->Value()));
  CheckBox1->SetValue(Slider4->Value() >= 2);
}

void SilenceWin::CheckBox1_Action() { MoviePlayer1->SetVolume(CheckBox1->Value() ? 0 : 256); }

void SilenceWin::PopupMenu1_Change() {
  if (PopupMenu1->ListIndex() >= 0) ec = platform::Val(PopupMenu1->Text().toStdString());
}

void SilenceWin::Slider1_ValueChanged() {
  if (PBStart->Enabled()) MoviePlayer1->SetPosition(Slider1->Value());
}

// ---- Playing ----

void SilenceWin::PBStart_Action() {
  MoviePlayer1->SetVolume(CheckBox1->Value() ? 0 : 256);
  PBClose->SetEnabled(false);
  MoviePlayer1->Play();
  MoviePlayer1->SetRate(myRate);
  PBStart->SetEnabled(false);
  PBStop->SetEnabled(true);
  for (platform::Control* setting :
       std::initializer_list<platform::Control*>{PopupMenu1, Slider2, Slider3, Slider4})
    setting->SetEnabled(false);
}

void SilenceWin::MoviePlayer1_Play() {
  Slider1->SetEnabled(false);
  PBStart->SetEnabled(false);
  resetDetection();
  Timer1.SetMode(platform::Timer::kModeMultiple);
}

void SilenceWin::PBStop_Action() {
  MoviePlayer1->Stop();
  resetDetection();
  for (platform::Control* control :
       std::initializer_list<platform::Control*>{PBClose, Slider4, Slider2, Slider3, PopupMenu1})
    control->SetEnabled(true);
  PBStop->SetEnabled(false);
}

void SilenceWin::MoviePlayer1_Stop() {
  Timer1.SetMode(platform::Timer::kModeOff);
  PBStop->SetEnabled(false);
  for (platform::Control* control : std::initializer_list<platform::Control*>{
           PBClose, PBStart, PBClear, Slider1, Slider4, Slider2, Slider3, PopupMenu1})
    control->SetEnabled(true);
  // The player stops by itself at the end of the movie, which may come
  // between two detection steps: the end is handled here then.
  if (!endingMovie_ && MoviePlayer1->IsMovieDone()) MovieDone();
}

void SilenceWin::PBClear_Action() {
  ProgressBar1->SetValue(0);
  MoviePlayer1->SetPosition(0);
  ListBox1->DeleteAllRows();
  resetDetection();
}

void SilenceWin::Timer2_Action() {
  if (MoviePlayer1->Rate() != 0) MoviePlayer1->player().Poll();
}

}  // namespace cutter
