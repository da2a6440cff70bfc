// Runs the audio cutter's silence finder on a source for a while, offscreen
// and without a sound device, and reports what it cost and whether its
// player kept its clock.
//
//   silence_bench <source> <rate 1..20> <seconds>
//
// Prints cpu_percent (of one core, for the whole process while detecting),
// position (where the player is) against expected (rate times the wall time
// since Start), and the silences listed.

#include "cutter/app/App.h"
#include "cutter/mainwindow/MainWin.h"
#include "cutter/markers/MovieWin.h"
#include "cutter/markers/SilenceWin.h"
#include "cutter/naming/FileTypes.h"

#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

double cpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <source> <rate 1..20> <seconds>\n", argv[0]);
    return 2;
  }
  const std::string source = argv[1];
  const int rate = std::atoi(argv[2]);
  const double seconds = std::atof(argv[3]);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  cutter::registerAudioFileTypes();
  int qtArgc = 1;
  cutter::App app(qtArgc, argv, platform::VersionInfo{"QuillmarkAudio", 1, 0, 0, 0});

  using Clock = std::chrono::steady_clock;
  Clock::time_point started;
  double cpuAtStart = 0;
  int status = 0;
  QTimer::singleShot(0, [&] {
    cutter::MainWin& main = cutter::MainWin::instance();
    main.openSource(platform::FolderItem(source));
    if (!main.sourceMovie) {
      std::fprintf(stderr, "cannot open %s\n", source.c_str());
      status = 1;
      app.Quit();
      return;
    }
    main.PBView->Push();
    cutter::MovieWin::instance().PBDetectSilence->Push();
    cutter::SilenceWin& finder = cutter::SilenceWin::instance();
    finder.RateSlider->SetValue(rate);
    cpuAtStart = cpuSeconds();
    started = Clock::now();
    finder.PBStart->Push();
    QTimer::singleShot(static_cast<int>(seconds * 1000), [&] {
      const double wall = std::chrono::duration<double>(Clock::now() - started).count();
      const double cpu = cpuSeconds() - cpuAtStart;
      cutter::SilenceWin& running = cutter::SilenceWin::instance();
      std::printf("cpu_percent %.1f\n", 100.0 * cpu / wall);
      std::printf("position %.3f\n", running.SoundPlayer->Position());
      std::printf("expected %.3f\n", rate * wall);
      std::printf("silences %d\n", running.SilenceList->ListCount());
      running.PBStop->Push();
      app.Quit();
    });
  });
  const int ran = app.run();
  return status != 0 ? status : ran;
}
