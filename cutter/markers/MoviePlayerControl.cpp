#include "cutter/markers/MoviePlayerControl.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>

#include <cmath>

namespace cutter {
namespace {

// The controller's bar counts milliseconds.
constexpr double kBarUnitsPerSecond = 1000.0;
// What the step buttons move.
constexpr double kStepSeconds = 0.1;
// How often the controller follows the playing movie.
constexpr int kFollowMilliseconds = 50;

// The controller's buttons are reached by Tab, as the rest of the window is;
// a click leaves the focus where it was.
QToolButton* toolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                        const QString& tip) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(parent->style()->standardIcon(icon));
  button->setToolTip(tip);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

}  // namespace

MoviePlayerControl::MoviePlayerControl(platform::Container& container, const QString& name,
                                       platform::Rect frame)
    : QWidget(container.containerWidget()),
      Control(this, container, name, frame),
      speaker_(toolButton(this, "Speaker", QStyle::SP_MediaVolume, tr("Volume"))),
      volume_(new QSlider(Qt::Vertical)),
      playPause_(toolButton(this, "Play", QStyle::SP_MediaPlay, tr("Play"))),
      stepBack_(toolButton(this, "StepBack", QStyle::SP_MediaSeekBackward, tr("Step back"))),
      stepForward_(
          toolButton(this, "StepForward", QStyle::SP_MediaSeekForward, tr("Step forward"))),
      bar_(new QSlider(Qt::Horizontal, this)),
      follow_(new QTimer(this)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  for (QToolButton* button : {speaker_, playPause_, stepBack_, stepForward_}) {
    button->setFixedSize(std::max(15, frame.height), std::max(15, frame.height));
    row->addWidget(button);
  }
  row->addWidget(bar_, 1);
  setFocusPolicy(Qt::NoFocus);  // its parts take the focus
  bar_->setObjectName(QStringLiteral("Bar"));
  bar_->setFocusPolicy(Qt::TabFocus);
  // The arrow keys step the bar as the step buttons do, Page Up and Down by
  // a second.
  bar_->setSingleStep(static_cast<int>(std::lround(kStepSeconds * kBarUnitsPerSecond)));
  bar_->setPageStep(static_cast<int>(kBarUnitsPerSecond));

  // The speaker opens the volume slider, 0 (silent) to 256 (full).
  volume_->setRange(0, 256);
  volume_->setValue(player_.Volume());
  volume_->setFixedHeight(80);
  auto* menu = new QMenu(speaker_);
  auto* holder = new QWidgetAction(menu);
  holder->setDefaultWidget(volume_);
  menu->addAction(holder);
  speaker_->setMenu(menu);
  speaker_->setPopupMode(QToolButton::InstantPopup);
  connect(volume_, &QSlider::valueChanged, this, [this](int value) { player_.SetVolume(value); });

  connect(playPause_, &QToolButton::clicked, this, [this] {
    if (player_.Rate() != 0)
      player_.Stop();
    else
      player_.Play();
  });
  connect(stepBack_, &QToolButton::clicked, this,
          [this] { SetPosition(player_.Position() - kStepSeconds); });
  connect(stepForward_, &QToolButton::clicked, this,
          [this] { SetPosition(player_.Position() + kStepSeconds); });
  connect(bar_, &QSlider::sliderMoved, this,
          [this](int value) { player_.SetPosition(value / kBarUnitsPerSecond); });
  // A click beside the handle and the keys move the player too.
  connect(bar_, &QSlider::actionTriggered, this, [this](int action) {
    if (action != QAbstractSlider::SliderMove)
      player_.SetPosition(bar_->sliderPosition() / kBarUnitsPerSecond);
  });

  player_.Started = [this] {
    showState();
    Started();
  };
  player_.Stopped = [this] {
    showState();
    Stopped();
  };
  connect(follow_, &QTimer::timeout, this, [this] {
    if (isVisible()) showState();
  });
  follow_->start(kFollowMilliseconds);
  showState();
}

MoviePlayerControl::~MoviePlayerControl() = default;

void MoviePlayerControl::SetMovie(std::shared_ptr<const platform::Movie> movie) {
  player_.SetMovie(std::move(movie));
  showState();
}

void MoviePlayerControl::SetPosition(double seconds) {
  player_.SetPosition(seconds);
  showState();
}

void MoviePlayerControl::SetVolume(int volume) {
  player_.SetVolume(volume);
  volume_->setValue(player_.Volume());
}

void MoviePlayerControl::showState() {
  const bool hasMovie = player_.movie() != nullptr;
  const bool playing = player_.Rate() != 0;
  playPause_->setIcon(
      style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
  playPause_->setToolTip(playing ? tr("Stop") : tr("Play"));
  speaker_->setIcon(style()->standardIcon(player_.Volume() == 0 ? QStyle::SP_MediaVolumeMuted
                                                                : QStyle::SP_MediaVolume));
  for (QWidget* part : {static_cast<QWidget*>(playPause_), static_cast<QWidget*>(stepBack_),
                        static_cast<QWidget*>(stepForward_), static_cast<QWidget*>(bar_)})
    part->setEnabled(hasMovie);
  const double seconds = hasMovie ? player_.movie()->Duration() : 0.0;
  bar_->setMaximum(static_cast<int>(std::lround(seconds * kBarUnitsPerSecond)));
  if (!bar_->isSliderDown())
    bar_->setValue(static_cast<int>(std::lround(player_.Position() * kBarUnitsPerSecond)));
}

}  // namespace cutter
