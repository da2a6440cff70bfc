#include "cutter/videosplit/MoviePartExporter.h"

#include "cutter/split/SplitMovieExporter.h"
#include "platform/core/Errors.h"
#include "platform/core/Strings.h"

namespace cutter::video {
namespace {

constexpr std::pair<int, int> kFrameSizes[] = {{640, 480}, {480, 360}, {320, 240}, {160, 120}};

}  // namespace

std::int32_t splitProgress(int n, double percent) {
  return 100 * (n - 1) + platform::ToInt32(percent);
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

PartResult exportPart(const platform::Movie& partMovie, const platform::FolderItem& partFile,
                      std::string_view key, const SplitWorker& worker,
                      const std::shared_ptr<platform::DecoderShelf>& decoders,
                      const std::shared_ptr<platform::PictureEncoderCarry>& carry,
                      const std::function<void(double percent)>& partProgress) {
  const ExporterRow* row = exporterFor(key);
  if (row == nullptr) return {};
  SplitMovieExporter exporter(worker, partProgress);
  exporter.ShareDecoders(decoders);
  exporter.CarryPictureEncoder(carry);
  if (!exporter.OpenExporter(std::string(row->subtype), "appl")) {
    return {PartResult::Kind::NotWritten,
            QString::fromStdString("Error opening the correct Exporter. (" +
                                   platform::Format(exporter.Lasterror(), "-0") + ")")};
  }
  if (exporter.Lasterror() != 0) return {};
  if (exporter.ConvertMovieToFile(partMovie, partFile.NativePath(), 0))
    return {PartResult::Kind::Written, {}};
  return {
      PartResult::Kind::NotWritten,
      QString::fromStdString("Error on converting file: " + platform::Str(exporter.Lasterror())),
      exporter.Lasterror()};
}

void MoviePartExporter::prepare(const SplitJob& job) {
  source_ = job.movie;
  const auto frameSize = frameSizeFor(frameSizeRow_, *source_);
  if (!frameSize) throw platform::NilObjectException();
  frameSize_ = *frameSize;
}

PartResult MoviePartExporter::makePart(const PartOrder& order, SplitWorker& worker) {
  const std::string moviePath = order.temporaryMovie.NativePath();
  std::shared_ptr<platform::EditableMovie> part = platform::EditableMovie::createMovie(moviePath);
  if (part) {
    order.movieMade(part);
    copyTracks(*part, *source_, order.range, frameSize_, [&worker] { worker.Yield(); });
  }
  const std::unique_ptr<platform::Movie> partMovie =
      part && part->CommitChanges() ? platform::EditableMovie::openAsMovie(moviePath) : nullptr;
  if (!partMovie) {
    return {PartResult::Kind::NoMovie, QStringLiteral("Error creating movie container.")};
  }
  carry_->setNextPart(order.next ? std::optional(platform::PictureEncoderCarry::Stretch{
                                       order.next->start, order.next->length})
                                 : std::nullopt);
  return exportPart(*partMovie, order.partFile, exporterKey_, worker, decoders_, carry_,
                    [this, n = order.number](double percent) {
                      if (progress_) progress_(splitProgress(n, percent));
                    });
}

}  // namespace cutter::video
