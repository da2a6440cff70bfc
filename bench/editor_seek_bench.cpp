// The video marker editor on a source, jumped through as a user does: for
// each jump typed into the time field, how long until the first picture
// near the new time shows and until the exact one does; then the pictures
// shown per second while playing; over the whole run the longest the
// window's event loop went without answering.
//   editor_seek_bench CLIP SECONDS...
// Prints one line per jump and the totals, as "name value" pairs.
#include "cutter/app/App.h"
#include "cutter/video/App.h"
#include "cutter/video/MainWin.h"
#include "cutter/video/VideoMovieWin.h"
#include "cutter/videonaming/VideoFileTypes.h"
#include "platform/files/FolderItem.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The longest stretch between two turns of the event loop, from a timer
// that asks for a turn every millisecond.
class Heartbeat {
 public:
  Heartbeat() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { beat(); });
    timer_.start(1);
    last_ = Clock::now();
  }
  void beat() {
    longest_ = std::max(longest_, millisecondsSince(last_));
    last_ = Clock::now();
  }
  // The longest stretch since the last call.
  double takeLongest() {
    const double longest = longest_;
    longest_ = 0;
    return longest;
  }

 private:
  QTimer timer_;
  Clock::time_point last_;
  double longest_ = 0;
};

void typeTime(cutter::video::MovieWin& editor, double seconds) {
  auto* line = editor.ShuttleTimeField->findChild<QLineEdit*>();
  line->setFocus();
  editor.ShuttleTimeField->SetText(QString::number(seconds, 'f', 2));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QCoreApplication::sendEvent(line, &enter);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: editor_seek_bench CLIP SECONDS...\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  cutter::video::registerVideoFileTypes();
  cutter::video::App app(argc, argv, platform::VersionInfo{"QuillmarkVideo", 3, 1, 12, 0});
  cutter::SplitSettings settings = app.settings().value();
  settings.splitMode = cutter::SplitMode::ByMarkers;
  settings.partLength = 60;
  app.settings().set(settings);

  cutter::video::MainWin& main = cutter::video::MainWin::instance();
  main.openDroppedFile(platform::FolderItem(argv[1]));
  if (!main.sourceMovie) {
    std::fprintf(stderr, "the clip did not open: %s\n", argv[1]);
    return 1;
  }

  Clock::time_point start = Clock::now();
  main.PBView->Push();
  cutter::video::MovieWin& editor = cutter::video::MovieWin::instance();
  std::printf("editor_open_ms %.1f\n", millisecondsSince(start));
  cutter::video::VideoMoviePlayer& player = *editor.Player;
  while (!player.pictureReady()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

  Heartbeat heartbeat;
  double slowestNearest = 0;
  double slowestExact = 0;
  for (int i = 2; i < argc; ++i) {
    const double seconds = std::atof(argv[i]);
    const double before = player.pictureTime();
    start = Clock::now();
    typeTime(editor, seconds);
    double nearest = -1;
    while (!player.pictureReady()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      if (nearest < 0 && player.pictureTime() != before) nearest = millisecondsSince(start);
    }
    const double exact = millisecondsSince(start);
    if (nearest < 0) nearest = exact;
    slowestNearest = std::max(slowestNearest, nearest);
    slowestExact = std::max(slowestExact, exact);
    std::printf("jump %.2f first_picture_ms %.1f exact_picture_ms %.1f picture_time %.3f\n",
                seconds, nearest, exact, player.pictureTime());
  }
  std::printf("slowest_first_picture_ms %.1f\n", slowestNearest);
  std::printf("slowest_exact_picture_ms %.1f\n", slowestExact);
  const double jumping = heartbeat.takeLongest();
  std::printf("longest_unanswered_jumping_ms %.1f\n", jumping);

  // Three seconds of playing from the start: the pictures shown per second.
  player.SetPosition(0);
  player.Play();
  start = Clock::now();
  int shown = 0;
  double lastShown = player.pictureTime();
  while (millisecondsSince(start) < 3000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    if (player.pictureTime() != lastShown) {
      lastShown = player.pictureTime();
      ++shown;
    }
  }
  player.Stop();
  std::printf("playing_pictures_per_second %.1f\n", shown / 3.0);
  const double playing = heartbeat.takeLongest();
  std::printf("longest_unanswered_playing_ms %.1f\n", playing);
  std::printf("longest_unanswered_ms %.1f\n", std::max(jumping, playing));
  std::fflush(stdout);
  editor.Close();
  return 0;
}
