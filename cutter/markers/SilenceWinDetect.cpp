#include "cutter/markerdata/MarkerString.h"
#include "cutter/markers/LevelDisplays.h"
#include "cutter/markers/SilenceWin.h"
#include "cutter/windowbase/MainWindowFinder.h"
#include "platform/core/Strings.h"
#include "platform/media/MediaError.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>

namespace cutter {
namespace {

QString qtime(double seconds) { return QString::fromStdString(timeText(seconds)); }

QColor indicatorColour(SilenceIndicator indicator) {
  switch (indicator) {
    case SilenceIndicator::Sound:
      return QColor(255, 0, 0);
    case SilenceIndicator::Silence:
      return QColor(0, 255, 0);
    case SilenceIndicator::Neither:
      break;
  }
  return QColor(255, 5, 0);
}

}  // namespace

void SilenceWin::SoundPlayer_Open() {
  detectionMovie.reset();
  if (const MainWindowReach* main = openMainWindowReach();
      main != nullptr && main->openSourceFile())
    detectionMovie = platform::EditableMovie::openEditable(main->openSourceFile().NativePath());
  SoundPlayer->SetMovie(detectionMovie);
  if (!SoundPlayer->Movie()) return;
  PBStart->SetEnabled(true);
  sensitivity = 0;
  silenceSeconds = 2;
  playRate = 1.0;
  const double duration = SoundPlayer->Movie()->Duration();
  // A bar with a maximum of 0 would run as a busy bar: a source shorter than
  // two seconds still gets a bar that fills.
  DetectionProgress->SetMaximum(std::max(1, platform::ToInt32(duration - 1.0)));
  PollTimer.SetMode(platform::Timer::kModeMultiple);
  PositionSlider->SetMaximum(platform::ToInt32(detectionMovie->Duration()));
  if (InitSoundEqualizerBands(SoundPlayer->Movie()) != 0)
    platform::MsgBox(QStringLiteral("Can't init the sound equalizer!"));
}

int SilenceWin::InitSoundEqualizerBands(const std::shared_ptr<const platform::Movie>& movie) {
  meters_.clear();
  int result = -1;
  for (int index = 1; index <= movie->TrackCount(); ++index) {
    const platform::MovieTrack* track = movie->Track(index);
    if (track == nullptr || !track->isSound()) continue;
    auto meter = platform::SoundLevels::open(movie, index);
    result = meter ? 0 : static_cast<int>(platform::MediaError::InvalidMovie);
    if (meter) meters_.push_back(std::move(meter));
  }
  return result;
}

std::optional<std::vector<std::uint8_t>> SilenceWin::GetSoundEqualizerBandLevels(int count) {
  meterRight = 0;
  meterLeft = 0;
  meterCount = 0;
  const double position = SoundPlayer->Position();
  for (const auto& meter : meters_) {
    if (const auto reading = meter->meterAt(position)) {
      meterCount = reading->channels;
      meterLeft = reading->left;
      meterRight = reading->right;
    }
    if (auto bands = meter->bandLevelsAt(position, count)) return bands;
  }
  return std::nullopt;
}

void SilenceWin::MeterTimer_Action() {
  if (SoundPlayer->Rate() == 0) clearCanvases();
  const double position = detectionMovie ? SoundPlayer->Position() : 0.0;
  PositionText->SetText(qtime(position));
  PositionSlider->SetValue(platform::ToInt32(position));
  DetectionProgress->SetValue(platform::ToInt32(position));
  UpdateNow();
}

void SilenceWin::UpdateNow() {
  if (const auto bands = GetSoundEqualizerBandLevels(8)) {
    equalizer_ = equalizerPicture(*bands, EqualizerCanvas->size());
    EqualizerCanvas->update();
    // The Dock icon that showed the bars has no counterpart here.
  }
  meterShown_ = meterCount == 1 || meterCount == 2;
  LevelMeterCanvas->update();

  if (SoundPlayer->Rate() != 0 && !meters_.empty()) {
    followPlayedSound(meters_.front()->frameAt(SoundPlayer->Position()));
    showIndicator();
  }
  if (SoundPlayer->IsMovieDone()) {
    clearCanvases();
    MovieDone();
  }
}

void SilenceWin::followPlayedSound(std::int64_t end) {
  if (meters_.empty()) return;
  platform::SoundLevels& meter = *meters_.front();
  const double rate = meter.sampleRate();
  const int channels = meter.channels();
  // A few seconds at a time, so a long stretch needs no long buffer.
  const std::int64_t stretch = std::max(meter.sampleRate(), 1) * 4;
  end = std::min(end, meter.frameCount());
  while (followed_ < end) {
    const std::int64_t take = std::min(stretch, end - followed_);
    if (!meter.frameLevels(followed_, take, frameLevels_)) {
      followed_ = end;  // what cannot be read decides nothing
      return;
    }
    for (std::size_t i = 0; i < frameLevels_.size(); ++i) {
      const int level = frameLevels_[i];
      silentNow = silentAfterReading(silentNow, channels, level, level, sensitivity);
      const double at = static_cast<double>(followed_ + static_cast<std::int64_t>(i)) / rate;
      if (const auto silence = detector_.step(silentNow, at, silenceSeconds)) {
        SilenceList->AddRow({qtime(silence->start), qtime(silence->end), qtime(silence->length())});
        SilenceList->SetScrollPosition(SilenceList->ListCount() - 1);
      }
    }
    followed_ += take;
  }
}

void SilenceWin::pauseDetection() {
  // The sound played since the last step counts, so a Start from here goes
  // on exactly where the detector stopped.
  if (!meters_.empty()) followPlayedSound(meters_.front()->frameAt(SoundPlayer->Position()));
  // Nothing is metered while stopped.
  SilenceLight->SetFillColor(indicatorColour(SilenceIndicator::Neither));
}

void SilenceWin::resumeDetection() {
  const bool inPlace =
      !meters_.empty() && meters_.front()->frameAt(SoundPlayer->Position()) == followed_;
  if (inPlace)
    showIndicator();
  else
    resetDetection();
}

void SilenceWin::resetDetection() {
  detector_ = {};
  silentNow = false;
  followed_ = meters_.empty() ? 0 : meters_.front()->frameAt(SoundPlayer->Position());
  showIndicator();
}

void SilenceWin::MovieDone() {
  // The last frames played since the last step.
  if (!meters_.empty()) followPlayedSound(meters_.front()->frameCount());
  showIndicator();
  endingMovie_ = true;
  DetectionProgress->SetValue(detectionMovie ? platform::ToInt32(detectionMovie->Duration()) : 0);
  MeterTimer.SetMode(platform::Timer::kModeOff);
  PBStop->SetEnabled(false);
  for (platform::Control* control : std::initializer_list<platform::Control*>{
           PBClose, PBStart, PBClear, RateSlider, SensitivitySlider, SilenceLengthSlider,
           EndpointMenu})
    control->SetEnabled(true);
  // Restoring the Dock icon has no counterpart here.
  SoundPlayer->Stop();
  SoundPlayer->SetPosition(0);
  endingMovie_ = false;
}

void SilenceWin::showIndicator() {
  const QColor colour = indicatorColour(detector_.indicator);
  if (SilenceLight->FillColor() != colour) SilenceLight->SetFillColor(colour);
}

void SilenceWin::clearCanvases() {
  equalizer_ = QImage();
  meterShown_ = false;
  EqualizerCanvas->update();
  LevelMeterCanvas->update();
}

}  // namespace cutter
