#pragma once

#include "cutter/markers/MoviePlayerControl.h"
#include "platform/media/VideoFrameSource.h"

#include <QImage>

#include <memory>

class QTimer;

namespace cutter::video {

// The video editor's movie player: the shared controller (speaker, play,
// steps, position bar) along its bottom edge and the picture above it. The
// picture follows the player's one clock: whatever moves the position
// (playing, the controller, code through the shared interface), the next
// look at the clock shows the picture of that time, scaled to fit.
class VideoMoviePlayer : public MoviePlayerControl {
 public:
  // The controller bar's height below the picture.
  static constexpr int kBarHeight = 16;

  VideoMoviePlayer(platform::Container& container, const QString& name, platform::Rect frame);
  ~VideoMoviePlayer() override;

  // While on, a new movie makes the player the size of its picture (no wider
  // than its laid-out width) plus the controller bar.
  bool AutoResize() const { return autoResize_; }
  void SetAutoResize(bool on);

  // Brings the picture up to the player's movie and position now; the
  // player's own timer does the same while it is shown.
  void updatePicture();
  // The picture shown; null when there is none.
  const QImage& picture() const { return picture_; }
  // The movie time of the picture shown; -1 when there is none.
  double pictureTime() const;

  // The pointer moved over the player (coordinates are not used).
  platform::Event<void(int x, int y)> MouseMove;

 protected:
  void boundsChanged() override { placeParts(); }
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  class PictureArea;

  // The picture above the controller bar, the bar at the bottom.
  void placeParts();
  // The size the player takes for the movie's picture.
  void fitToPicture();
  QSize pictureBox() const;

  PictureArea* area_;
  QTimer* follow_;
  int laidOutWidth_;
  bool autoResize_ = false;
  std::shared_ptr<const platform::Movie> shownMovie_;
  std::unique_ptr<platform::VideoFrameSource> frames_;
  QImage picture_;
  double shownPosition_ = -1;
  QSize shownBox_;
};

}  // namespace cutter::video
