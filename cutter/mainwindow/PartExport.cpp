#include "cutter/mainwindow/PartExport.h"

#include "platform/core/Errors.h"
#include "platform/core/Strings.h"
#include "platform/media/FourCC.h"

namespace cutter {
namespace {

constexpr std::uint32_t kRate44100 = 0xAC440000;  // 44100 Hz in 16.16 fixed point

}  // namespace

bool MyQ::ProgressUpdatePercent(double percent) {
  if (thread_.StopRequested()) return true;
  return platform::MovieExporter::ProgressUpdatePercent(percent);
}

const platform::MovieTrack* firstSoundTrack(const platform::Movie& movie) {
  for (int i = 1; i <= movie.TrackCount(); ++i) {
    if (movie.Track(i)->isSound()) return movie.Track(i);
  }
  return nullptr;
}

bool copiesWithoutConverting(const platform::MovieTrack& source) {
  return source.frameAccurate() && source.SampleRate() == 44100 && source.Channels() == 2 &&
         source.format().readsAsShortExactly();
}

bool cutPart(platform::EditableMovie& part, const platform::MovieTrack& source,
             const MarkerPart& range) {
  platform::MovieTrack* track = part.NewSoundTrack();
  if (track == nullptr) throw platform::NilObjectException();
  return track->InsertSoundTrackSegment(source, range.start, range.length, 0, false, false);
}

ExportOutcome exportPart(const platform::Movie& movie, const platform::FolderItem& partFile,
                         const std::string& exportType, const ThreadClass& thread) {
  const bool aiff = platform::equalsIgnoreCase(exportType, "AIFF");
  if (!aiff && !platform::equalsIgnoreCase(exportType, "WAV")) return {};

  MyQ exporter(thread);
  exporter.SetProgress(0);
  const bool opened = aiff ? exporter.OpenAIFFExporter() : exporter.OpenExporter("WAVE", "soun");
  if (!opened) {
    return {false, QString::fromStdString("Error opening the correct Exporter. (" +
                                          platform::Str(exporter.Lasterror()) + ")")};
  }
  exporter.SetSoundFormat(16, kRate44100, platform::fourCC("NONE"), 2);
  exporter.SetEnableHighResolutionAudio(true);
  if (exporter.Lasterror() != 0) return {};
  if (exporter.ConvertMovieToFile(movie, partFile.NativePath(), aiff ? "AIFF" : "WAVE", "TVOD",
                                  0)) {
    return {true, {}};
  }
  const int error = exporter.Lasterror();
  if (error == platform::code(platform::MediaError::InvalidMovie) ||
      error == platform::code(platform::MediaError::SourceEnded))
    throw platform::NilObjectException();
  return {false, QString::fromStdString("Error on converting file: " +
                                        platform::Str(exporter.Lasterror()))};
}

}  // namespace cutter
