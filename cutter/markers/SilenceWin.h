#pragma once

#include "cutter/markerdata/SilenceDetection.h"
#include "cutter/markers/MoviePlayerControl.h"
#include "platform/core/Timer.h"
#include "platform/media/EditableMovie.h"
#include "platform/media/SoundLevels.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RoundRectangle.h"
#include "platform/ui/SingleWindow.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/Window.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace cutter {

// The silence finder: plays the source through an invisible player, meters
// its sound on every tick of MeterTimer while it plays, lists each silence that
// lasted long enough, and on Close turns the list into the marker editor's
// markers. Opened from the marker editor's Detect Silence button through
// SilenceWin::instance().
class SilenceWin : public platform::Window, public platform::SingleWindow<SilenceWin> {
  Q_OBJECT

 public:
  SilenceWin();
  ~SilenceWin() override;

  // ---- Properties ----
  int meterLeft = 0;
  int meterRight = 0;
  int meterCount = 0;
  int sensitivity = 0;     // 0..255 scale, from SensitivitySlider
  int silenceSeconds = 0;  // whole seconds, from SilenceLengthSlider
  double playRate = 0;
  bool silentNow = false;
  std::shared_ptr<platform::EditableMovie> detectionMovie;
  double endpointCorrection = 0;  // endpoint correction in seconds

  // Where the current or last silence began; 0 for none yet.
  double starttime() const { return detector_.starttime; }
  // The indicator's state; SilenceLight's colour shows it.
  SilenceIndicator indicator() const { return detector_.indicator; }

  // ---- Controls (owned by the window) ----
  platform::Canvas* EqualizerCanvas = nullptr;
  platform::Canvas* LevelMeterCanvas = nullptr;
  platform::StaticText* SilentLabel = nullptr;
  platform::RoundRectangle* SilenceLight = nullptr;
  platform::GroupBox* DetectionGroup = nullptr;
  platform::StaticText* SensitivityLabel = nullptr;
  platform::Slider* SensitivitySlider = nullptr;
  platform::StaticText* SensitivityText = nullptr;
  platform::StaticText* SilenceLengthLabel = nullptr;
  platform::Slider* SilenceLengthSlider = nullptr;
  platform::StaticText* SilenceLengthText = nullptr;
  platform::StaticText* RateLabel = nullptr;
  platform::Slider* RateSlider = nullptr;
  platform::StaticText* RateText = nullptr;
  platform::StaticText* EndpointLabel = nullptr;
  platform::PopupMenu* EndpointMenu = nullptr;
  platform::CheckBox* MuteBox = nullptr;
  platform::ProgressBar* DetectionProgress = nullptr;
  platform::StaticText* PositionText = nullptr;
  platform::Slider* PositionSlider = nullptr;
  platform::ListBox* SilenceList = nullptr;
  platform::PushButton* PBStart = nullptr;
  platform::PushButton* PBStop = nullptr;
  platform::PushButton* PBClear = nullptr;
  platform::PushButton* PBClose = nullptr;
  MoviePlayerControl* SoundPlayer = nullptr;
  platform::Timer MeterTimer;
  platform::Timer PollTimer;

  // ---- Control handlers ----
  void MeterTimer_Action();
  void PollTimer_Action();
  void SensitivitySlider_ValueChanged();
  void SensitivitySlider_Open();
  void SilenceLengthSlider_ValueChanged();
  void SilenceLengthSlider_Open();
  void SoundPlayer_Play();
  void SoundPlayer_Open();
  void SoundPlayer_Stop();
  void PBClose_Action();
  void PBClear_Action();
  void RateSlider_ValueChanged();
  void PBStart_Action();
  void PBStop_Action();
  void MuteBox_Action();
  void EndpointMenu_Change();
  void EndpointMenu_Open();
  void PositionSlider_ValueChanged();

  // ---- Window events ----
  void SilenceWin_Open();
  void SilenceWin_Moved();
  void SilenceWin_Resized();
  void SilenceWin_Close();

  // ---- Methods ----
  // Prepares every sound track of movie for metering: 0 when the last one
  // is ready, -1 when the movie has no sound track.
  int InitSoundEqualizerBands(const std::shared_ptr<const platform::Movie>& movie);
  // Reads the meters at the playing position into meterCount, meterLeft and
  // meterRight, and returns the band levels of the first sound track that
  // gives them.
  std::optional<std::vector<std::uint8_t>> GetSoundEqualizerBandLevels(int count);
  // The detection step, run once per tick of MeterTimer.
  void UpdateNow();
  // Stops the detection at the end of the movie.
  void MovieDone();

 private:
  void createControls();
  void bindHandlers();
  void placeAtMainWindow();
  void showIndicator();
  void clearCanvases();
  // Runs the detector over every frame played since the last step, up to
  // frame `end`, so silences are found where they are in the sound, at any
  // rate and however far apart the ticks come.
  void followPlayedSound(std::int64_t end);
  // Stop: the detector keeps its state (a silence under way, its start) for
  // a Start from the same place.
  void pauseDetection();
  // Start: goes on where Stop left off when the player has not moved since;
  // after a seek, Clear or the end of the movie it starts afresh.
  void resumeDetection();
  // The detector starts afresh where the player is, so no silence spans
  // sound that was skipped.
  void resetDetection();

  std::vector<std::unique_ptr<platform::SoundLevels>> meters_;  // one per sound track
  SilenceDetector detector_;
  std::int64_t followed_ = 0;  // the first frame the detector has not seen
  std::vector<std::uint8_t> frameLevels_;
  QImage equalizer_;         // EqualizerCanvas's content; null when cleared
  bool meterShown_ = false;  // LevelMeterCanvas shows the last reading
  bool placing_ = false;
  bool endingMovie_ = false;
};

}  // namespace cutter
