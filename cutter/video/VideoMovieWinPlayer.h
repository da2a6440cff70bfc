#pragma once

#include "cutter/markers/MoviePlayerControl.h"
#include "platform/media/VideoFrameWorker.h"

#include <QImage>

#include <memory>

class QTimer;

namespace cutter::video {

// The video editor's movie player: the shared controller (speaker, play,
// steps, position bar) along its bottom edge and the picture above it. The
// picture follows the player's one clock: whatever moves the position
// (playing, the controller, code through the shared interface), the next
// look at the clock asks for the picture of that time, scaled to fit. The
// pictures are decoded on a worker: after a far jump the nearest picture
// decoded on the way shows first, the exact one when it is ready.
class VideoMoviePlayer : public MoviePlayerControl {
 public:
  // The controller bar's height below the picture.
  static constexpr int kBarHeight = 16;

  VideoMoviePlayer(platform::Container& container, const QString& name, platform::Rect frame);
  ~VideoMoviePlayer() override;

  // While on, a new movie makes the player the size of its picture (within
  // its laid-out picture box) plus the controller bar.
  void SetAutoResize(bool on);

  // Asks for the picture of the player's movie and position now; the
  // player's own timer does the same while it is shown.
  void updatePicture();
  // The picture shown; null when there is none.
  const QImage& picture() const { return picture_; }
  // The movie time of the picture shown; -1 when there is none.
  double pictureTime() const { return picture_.isNull() ? -1.0 : pictureTime_; }
  // Whether the picture shown is the exact one of the position and size
  // last asked for (or there is no picture to show).
  bool pictureReady() const;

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
  void showPicture(const platform::VideoFrameWorker::Picture& picture);

  PictureArea* area_;
  QTimer* follow_;
  QSize laidOutPicture_;
  bool autoResize_ = false;
  std::shared_ptr<const platform::Movie> shownMovie_;
  std::unique_ptr<platform::VideoFrameWorker> frames_;
  QImage picture_;
  double pictureTime_ = -1;
  bool pictureExact_ = false;  // picture_ is the one of askedPosition_ in askedBox_
  double askedPosition_ = -1;
  QSize askedBox_;
};

}  // namespace cutter::video
