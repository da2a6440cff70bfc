#include "cutter/video/VideoMovieWinPlayer.h"

#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace cutter::video {
namespace {

// How often the picture looks at the player's clock: a little faster than
// the pictures of common movies change.
constexpr int kFollowMilliseconds = 20;

platform::Rect barOnly(platform::Rect frame) {
  return {frame.left, frame.top, frame.width, VideoMoviePlayer::kBarHeight};
}

}  // namespace

// Paints the picture centred on black and passes pointer moves on.
class VideoMoviePlayer::PictureArea : public QWidget {
 public:
  explicit PictureArea(VideoMoviePlayer& player) : QWidget(&player), player_(player) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QImage& picture = player_.picture();
    if (picture.isNull()) return;
    painter.drawImage((width() - picture.width()) / 2, (height() - picture.height()) / 2, picture);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    player_.MouseMove(at.x(), at.y());
  }

 private:
  VideoMoviePlayer& player_;
};

VideoMoviePlayer::VideoMoviePlayer(platform::Container& container, const QString& name,
                                   platform::Rect frame)
    // The shared controller sizes its buttons by the height it is built with.
    : MoviePlayerControl(container, name, barOnly(frame)),
      area_(new PictureArea(*this)),
      follow_(new QTimer(this)),
      laidOutPicture_(frame.width, std::max(1, frame.height - kBarHeight)) {
  setMouseTracking(true);
  SetBounds(frame);
  connect(follow_, &QTimer::timeout, this, [this] {
    if (isVisible()) updatePicture();
  });
  follow_->start(kFollowMilliseconds);
}

VideoMoviePlayer::~VideoMoviePlayer() = default;

void VideoMoviePlayer::SetAutoResize(bool on) {
  autoResize_ = on;
  if (on) fitToPicture();
}

bool VideoMoviePlayer::pictureReady() const { return !frames_ || pictureExact_; }

QSize VideoMoviePlayer::pictureBox() const { return area_->size(); }

void VideoMoviePlayer::updatePicture() {
  const std::shared_ptr<const platform::Movie>& movie = Movie();
  if (movie != shownMovie_) {
    shownMovie_ = movie;
    frames_.reset();
    if (movie)
      frames_ = platform::VideoFrameWorker::open(
          *movie,
          [this](const platform::VideoFrameWorker::Picture& picture) { showPicture(picture); });
    picture_ = {};
    pictureTime_ = askedPosition_ = -1;
    pictureExact_ = false;
    askedBox_ = {};
    if (autoResize_) fitToPicture();
    area_->update();
  }
  if (!frames_) return;
  const double position = Position();
  const QSize box = pictureBox();
  if (position == askedPosition_ && box == askedBox_) return;
  askedPosition_ = position;
  askedBox_ = box;
  pictureExact_ = false;
  if (box.isEmpty()) {
    picture_ = {};
    pictureExact_ = true;  // nothing to show
    area_->update();
    return;
  }
  frames_->ask(position, box);
}

void VideoMoviePlayer::showPicture(const platform::VideoFrameWorker::Picture& picture) {
  // A picture for an earlier ask still shows what is on the way; only the
  // exact one of the latest ask ends the wait.
  picture_ = picture.image;
  pictureTime_ = picture.time;
  pictureExact_ = picture.exact && picture.asked == askedPosition_ && picture.box == askedBox_;
  area_->update();
}

void VideoMoviePlayer::fitToPicture() {
  updatePicture();
  if (!frames_) return;
  // A picture larger than the layout's box is shown smaller.
  const QSize shown = frames_->displaySize();
  const QSize fitted = shown.boundedTo(laidOutPicture_) == shown
                           ? shown
                           : shown.scaled(laidOutPicture_, Qt::KeepAspectRatio);
  SetWidth(fitted.width());
  SetHeight(fitted.height() + kBarHeight);
}

void VideoMoviePlayer::resizeEvent(QResizeEvent* event) {
  MoviePlayerControl::resizeEvent(event);
  placeParts();
}

void VideoMoviePlayer::placeParts() {
  const int pictureHeight = std::max(0, height() - kBarHeight);
  area_->setGeometry(0, 0, width(), pictureHeight);
  if (QLayout* bar = layout()) bar->setContentsMargins(0, pictureHeight, 0, 0);
  updatePicture();
}

void VideoMoviePlayer::mouseMoveEvent(QMouseEvent* event) {
  MoviePlayerControl::mouseMoveEvent(event);
  const QPoint at = event->position().toPoint();
  MouseMove(at.x(), at.y());
}

}  // namespace cutter::video
