#include "cutter/video/PartExport.h"

#include "cutter/video/App.h"
#include "platform/core/Errors.h"
#include "platform/core/Strings.h"

namespace cutter::video {
namespace {

constexpr ExporterRow kExporters[] = {
    {"Quicktime Movie", ".mov", "MooV"},
    {"Mpeg4", ".mp4", "mpg4"},
    {"M4V", ".m4v", "M4V"},
    {"DV Stream", ".dv", "dvc!"},
};

constexpr std::pair<int, int> kFrameSizes[] = {{640, 480}, {480, 360}, {320, 240}, {160, 120}};

}  // namespace

bool MyQ::ProgressUpdatePercent(double percent) {
  App& app = App::instance();
  app.makeprogress = app.qprog + platform::ToInt32(percent);
  return thread_.StopRequested();
}

const ExporterRow* exporterFor(std::string_view key) {
  for (const ExporterRow& row : kExporters) {
    if (platform::equalsIgnoreCase(key, row.menuText) ||
        platform::equalsIgnoreCase(key, row.extension))
      return &row;
  }
  return nullptr;
}

std::optional<std::pair<int, int>> frameSizeFor(int row, const platform::Movie& source) {
  if (row == 0) return std::pair{source.BaseMovieWidth(), source.BaseMovieHeight()};
  if (row < 1 || row > static_cast<int>(std::size(kFrameSizes))) return std::nullopt;
  return kFrameSizes[row - 1];
}

void copyTracks(platform::EditableMovie& part, const platform::Movie& source,
                const MarkerPart& range, std::pair<int, int> frameSize,
                const std::function<void()>& yield) {
  for (int i = 1; i <= source.TrackCount(); ++i) {
    const platform::MovieTrack& track = *source.Track(i);
    if (track.MediaType() == "soun") {
      platform::MovieTrack* sound = part.NewSoundTrack();
      if (sound == nullptr) throw platform::NilObjectException();
      sound->InsertSoundTrackSegment(track, range.start, range.length, 0, true, false);
    } else if (track.MediaType() == "vide") {
      platform::MovieTrack* pictures =
          part.NewVideoTrack(frameSize.first, frameSize.second, source.TimeScale());
      if (pictures == nullptr) throw platform::NilObjectException();
      pictures->InsertVideoTrackSegment(track, range.start, range.length, 0, true, false);
    }
    yield();
  }
}

ExportOutcome exportPart(const platform::Movie& partMovie, const platform::FolderItem& partFile,
                         std::string_view key, const ThreadClass& thread,
                         const std::shared_ptr<platform::DecoderShelf>& decoders) {
  const ExporterRow* row = exporterFor(key);
  if (row == nullptr) return {};
  MyQ exporter(thread);
  exporter.ShareDecoders(decoders);
  if (!exporter.OpenExporter(std::string(row->subtype), "appl")) {
    return {false, QString::fromStdString("Error opening the correct Exporter. (" +
                                          platform::Format(exporter.Lasterror(), "-0") + ")")};
  }
  if (exporter.Lasterror() != 0) return {};
  if (exporter.ConvertMovieToFile(partMovie, partFile.NativePath(), std::string(row->subtype),
                                  "TVOD", 0))
    return {true, {}};
  return {false, QString::fromStdString("Error on converting file: " +
                                        platform::Str(exporter.Lasterror()))};
}

}  // namespace cutter::video
