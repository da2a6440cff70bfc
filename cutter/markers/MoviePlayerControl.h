#pragma once

#include "platform/core/Event.h"
#include "platform/media/Movie.h"
#include "platform/media/MoviePlayer.h"
#include "platform/ui/Control.h"

#include <QWidget>

#include <memory>

class QSlider;
class QTimer;
class QToolButton;

namespace cutter {

// The class library's movie player control with its standard controller: a
// speaker button with a volume slider, play/pause, step back and forward and
// the position bar, over a platform::MoviePlayer that plays the sound.
class MoviePlayerControl : public QWidget, public platform::Control {
 public:
  MoviePlayerControl(platform::Container& container, const QString& name, platform::Rect frame);
  ~MoviePlayerControl() override;

  // The player the controller drives (and the tests' way to its clock).
  platform::MoviePlayer& player() { return player_; }

  std::shared_ptr<const platform::Movie> Movie() const { return player_.movie(); }
  void SetMovie(std::shared_ptr<const platform::Movie> movie);
  double Position() const { return player_.Position(); }
  void SetPosition(double seconds);
  double Rate() const { return player_.Rate(); }
  void SetRate(double rate) { player_.SetRate(rate); }
  void Play() { player_.Play(); }
  void Stop() { player_.Stop(); }
  int Volume() const { return player_.Volume(); }
  void SetVolume(int volume);
  bool IsMovieDone() const { return player_.IsMovieDone(); }

  // The class library's Play and Stop events of the player.
  platform::Event<void()> Started;
  platform::Event<void()> Stopped;

 private:
  // Brings the controller's buttons and bar up to the player's state.
  void showState();

  platform::MoviePlayer player_;
  QToolButton* speaker_;
  QSlider* volume_;
  QToolButton* playPause_;
  QToolButton* stepBack_;
  QToolButton* stepForward_;
  QSlider* bar_;
  QTimer* follow_;
};

}  // namespace cutter
