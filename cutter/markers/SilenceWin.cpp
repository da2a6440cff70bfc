#include "cutter/markers/SilenceWin.h"

#include "cutter/markers/LevelDisplays.h"
#include "cutter/windowbase/OverMainWin.h"
#include "platform/core/Strings.h"

#include <QPainter>

namespace cutter {
namespace {

platform::WindowDesign design() {
  // Only the height can change; the width is the minimum.
  return overMainWinDesign(
      {}, {.width = 350, .height = 490, .minWidth = 350, .minHeight = 450, .maxWidth = 350}, false,
      true);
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
  createControls();
  bindHandlers();
}

SilenceWin::~SilenceWin() = default;

void SilenceWin::createControls() {
  platform::Container& window = *this;
  EqualizerCanvas = new platform::Canvas(window, "EqualizerCanvas", {10, 10, 235, 61});
  EqualizerCanvas->SetHelpTag(QStringLiteral("The EQ"));
  LevelMeterCanvas = new platform::Canvas(window, "LevelMeterCanvas", {255, 10, 30, 61});
  LevelMeterCanvas->SetHelpTag(QStringLiteral("Output Levels"));
  SilentLabel = label(window, "SilentLabel", {295, 12, 45, 14}, QStringLiteral("Silent"));
  SilentLabel->SetTextSize(10);
  SilenceLight = new platform::RoundRectangle(window, "SilenceLight", {306, 32, 18, 18});
  SilenceLight->SetOval(18, 18);
  SilenceLight->SetFillColor(QColor(255, 5, 0));
  SilenceLight->SetBorderColor(QColor(125, 125, 125));
  SilenceLight->SetHelpTag(QStringLiteral("Red = no silence / Green = silence detected"));

  DetectionGroup = new platform::GroupBox(window, "DetectionGroup", {10, 80, 330, 150});
  SensitivityLabel =
      label(*DetectionGroup, "SensitivityLabel", {20, 92, 140, 20}, "Sensitivity (0-100)");
  SensitivitySlider = slider(*DetectionGroup, "SensitivitySlider", {160, 92, 130, 20}, 0, 100, 0, 5,
                             "Can compensate for background noise");
  SensitivityText = valueLabel(*DetectionGroup, "SensitivityText", {295, 92, 35, 20}, "0");
  SilenceLengthLabel =
      label(*DetectionGroup, "SilenceLengthLabel", {20, 122, 140, 20}, "Silence Length (1-10)");
  SilenceLengthSlider =
      slider(*DetectionGroup, "SilenceLengthSlider", {160, 122, 130, 20}, 1, 10, 2, 1,
             "Length of silence to detect, normally 2 seconds between tracks");
  SilenceLengthText = valueLabel(*DetectionGroup, "SilenceLengthText", {295, 122, 35, 20}, "2");
  RateLabel = label(*DetectionGroup, "RateLabel", {20, 152, 140, 20}, "Rate (x1-20)");
  RateSlider = slider(*DetectionGroup, "RateSlider", {160, 152, 130, 20}, 1, 20, 1, 1,
                      "Rate at which to detect silence, slower is more accurate. Rates of 2 and "
                      "higher automatically mute output.");
  RateText = valueLabel(*DetectionGroup, "RateText", {295, 152, 35, 20}, "1");
  EndpointLabel =
      label(*DetectionGroup, "EndpointLabel", {20, 190, 140, 20}, "Endpoint correction");
  EndpointMenu = new platform::PopupMenu(*DetectionGroup, "EndpointMenu", {160, 188, 70, 22});
  EndpointMenu->AddRows(
      {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"});
  EndpointMenu->SetListIndex(10);
  EndpointMenu->SetHelpTag(QStringLiteral("Corrects the endpoint to avoid clipping"));
  MuteBox = new platform::CheckBox(*DetectionGroup, "MuteBox", {245, 190, 80, 20}, "Mute");
  MuteBox->SetHelpTag(QStringLiteral("Mute output"));

  DetectionProgress = new platform::ProgressBar(window, "DetectionProgress", {10, 244, 250, 16});
  DetectionProgress->SetHelpTag(QStringLiteral("Detection progress"));
  PositionText = new platform::StaticText(window, "PositionText", {265, 242, 75, 20});
  PositionText->SetAlignment(platform::TextAlign::Right);
  PositionSlider = slider(window, "PositionSlider", {10, 268, 250, 20}, 0, 100, 0, 20, {});
  PositionSlider->SetLiveScroll(false);

  SilenceList = new platform::ListBox(window, "SilenceList",
                                      {10, kListTop, 330, 490 - kListTop - kBelowList}, 3);
  SilenceList->SetHeadings(
      {QStringLiteral("Start"), QStringLiteral("End"), QStringLiteral("Length")});
  SilenceList->SetHasHeading(true);
  SilenceList->SetHelpTag(QStringLiteral("Detected silences are listed here"));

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
  SoundPlayer = new MoviePlayerControl(window, "SoundPlayer", {10, 600, 300, 15});
  SoundPlayer->SetVisible(false);

  // The detector follows every frame played whenever the tick comes, so the
  // tick only paces the displays.
  MeterTimer.SetPeriod(20);
  PollTimer.SetPeriod(100);
  PollTimer.SetMode(platform::Timer::kModeMultiple);
}

void SilenceWin::bindHandlers() {
  EqualizerCanvas->Paint = [this](QPainter& painter) {
    if (!equalizer_.isNull()) painter.drawImage(0, 0, equalizer_);
  };
  LevelMeterCanvas->Paint = [this](QPainter& painter) {
    if (meterShown_)
      paintOutputMeter(painter, LevelMeterCanvas->size(), meterCount, meterLeft, meterRight);
  };
  MeterTimer.Action = [this] { MeterTimer_Action(); };
  PollTimer.Action = [this] { PollTimer_Action(); };
  SensitivitySlider->ValueChanged = [this] { SensitivitySlider_ValueChanged(); };
  SensitivitySlider->Open = [this] { SensitivitySlider_Open(); };
  SilenceLengthSlider->ValueChanged = [this] { SilenceLengthSlider_ValueChanged(); };
  SilenceLengthSlider->Open = [this] { SilenceLengthSlider_Open(); };
  SoundPlayer->Started = [this] { SoundPlayer_Play(); };
  SoundPlayer->Open = [this] { SoundPlayer_Open(); };
  SoundPlayer->Stopped = [this] { SoundPlayer_Stop(); };
  PBClose->Action = [this] { PBClose_Action(); };
  PBClear->Action = [this] { PBClear_Action(); };
  RateSlider->ValueChanged = [this] { RateSlider_ValueChanged(); };
  PBStart->Action = [this] { PBStart_Action(); };
  PBStop->Action = [this] { PBStop_Action(); };
  MuteBox->Action = [this] { MuteBox_Action(); };
  EndpointMenu->Change = [this] { EndpointMenu_Change(); };
  EndpointMenu->Open = [this] { EndpointMenu_Open(); };
  PositionSlider->ValueChanged = [this] { PositionSlider_ValueChanged(); };

  Open = [this] { SilenceWin_Open(); };
  Moved = [this] { SilenceWin_Moved(); };
  Resized = [this] { SilenceWin_Resized(); };
  Closing = [this] { SilenceWin_Close(); };
}

// ---- Window events ----

void SilenceWin::SilenceWin_Open() {
  placeAtMainWindow();
  // The brushed-metal look has no counterpart here: nothing to set.
  endpointCorrection = 1.0;
}

void SilenceWin::SilenceWin_Moved() {
  if (!placing_) placeAtMainWindow();
}

void SilenceWin::placeAtMainWindow() { placeOverMainWin(*this, 25, 20, placing_); }

void SilenceWin::SilenceWin_Resized() {
  // The list grows with the window; the buttons stay at its bottom.
  SilenceList->SetHeight(std::max(60, Height() - kListTop - kBelowList));
  for (platform::PushButton* pushButton : {PBStart, PBStop, PBClear, PBClose})
    pushButton->SetTop(Height() - 30);
}

void SilenceWin::SilenceWin_Close() {
  MeterTimer.SetMode(platform::Timer::kModeOff);
  PollTimer.SetMode(platform::Timer::kModeOff);
  // The window goes once the event loop is back; its sound stops now.
  SoundPlayer->Stopped = [] {};
  SoundPlayer->Stop();
}

// ---- Settings ----

void SilenceWin::SensitivitySlider_Open() { SensitivitySlider->SetEnabled(true); }
void SilenceWin::SilenceLengthSlider_Open() { SilenceLengthSlider->SetEnabled(true); }
void SilenceWin::EndpointMenu_Open() { EndpointMenu->SetEnabled(true); }

void SilenceWin::SensitivitySlider_ValueChanged() {
  sensitivity = SensitivitySlider->Value();
  SensitivityText->SetText(QString::number(sensitivity));
}

void SilenceWin::SilenceLengthSlider_ValueChanged() {
  silenceSeconds = SilenceLengthSlider->Value();
  SilenceLengthText->SetText(QString::number(silenceSeconds));
}

void SilenceWin::RateSlider_ValueChanged() {
  playRate = RateSlider->Value();
  RateText->SetText(QString::number(RateSlider->Value()));
  MuteBox->SetValue(RateSlider->Value() >= 2);
}

void SilenceWin::MuteBox_Action() { SoundPlayer->SetVolume(MuteBox->Value() ? 0 : 256); }

void SilenceWin::EndpointMenu_Change() {
  if (EndpointMenu->ListIndex() >= 0)
    endpointCorrection = platform::Val(EndpointMenu->Text().toStdString());
}

void SilenceWin::PositionSlider_ValueChanged() {
  if (PBStart->Enabled()) SoundPlayer->SetPosition(PositionSlider->Value());
}

// ---- Playing ----

void SilenceWin::PBStart_Action() {
  SoundPlayer->SetVolume(MuteBox->Value() ? 0 : 256);
  PBClose->SetEnabled(false);
  resumeDetection();
  SoundPlayer->Play();
  SoundPlayer->SetRate(playRate);
  PBStart->SetEnabled(false);
  PBStop->SetEnabled(true);
  for (platform::Control* setting : std::initializer_list<platform::Control*>{
           EndpointMenu, SensitivitySlider, SilenceLengthSlider, RateSlider})
    setting->SetEnabled(false);
}

void SilenceWin::SoundPlayer_Play() {
  PositionSlider->SetEnabled(false);
  PBStart->SetEnabled(false);
  MeterTimer.SetMode(platform::Timer::kModeMultiple);
}

void SilenceWin::PBStop_Action() {
  SoundPlayer->Stop();
  pauseDetection();
  for (platform::Control* control : std::initializer_list<platform::Control*>{
           PBClose, RateSlider, SensitivitySlider, SilenceLengthSlider, EndpointMenu})
    control->SetEnabled(true);
  PBStop->SetEnabled(false);
}

void SilenceWin::SoundPlayer_Stop() {
  MeterTimer.SetMode(platform::Timer::kModeOff);
  PBStop->SetEnabled(false);
  for (platform::Control* control : std::initializer_list<platform::Control*>{
           PBClose, PBStart, PBClear, PositionSlider, RateSlider, SensitivitySlider,
           SilenceLengthSlider, EndpointMenu})
    control->SetEnabled(true);
  // The player stops by itself at the end of the movie, which may come
  // between two detection steps: the end is handled here then.
  if (!endingMovie_ && SoundPlayer->IsMovieDone()) MovieDone();
}

void SilenceWin::PBClear_Action() {
  DetectionProgress->SetValue(0);
  SoundPlayer->SetPosition(0);
  SilenceList->DeleteAllRows();
  resetDetection();
}

void SilenceWin::PollTimer_Action() {
  if (SoundPlayer->Rate() != 0) SoundPlayer->player().Poll();
}

}  // namespace cutter
