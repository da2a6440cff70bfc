#include "cutter/split/SoundPartExporter.h"

#include "cutter/split/SoundOutputTypes.h"
#include "cutter/split/SplitMovieExporter.h"

#include "platform/core/Errors.h"
#include "platform/core/Strings.h"
#include "platform/media/FourCC.h"

namespace cutter {
namespace {

constexpr std::uint32_t kRate44100 = 0xAC440000;  // 44100 Hz in 16.16 fixed point

PartResult exporterNotOpened(int error) {
  return {
      PartResult::Kind::NotWritten,
      QString::fromStdString("Error opening the correct Exporter. (" + platform::Str(error) + ")")};
}

}  // namespace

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

PartResult exportPart(const platform::Movie& movie, const platform::FolderItem& partFile,
                      std::string_view key, const SplitWorker& worker,
                      std::shared_ptr<platform::SoundSourceCarry> carry) {
  const SoundOutputRow* row = soundOutputFor(key);
  if (row == nullptr)
    return exporterNotOpened(platform::code(platform::MediaError::ExporterNotFound));

  SplitMovieExporter exporter(worker);
  exporter.CarrySoundSources(std::move(carry));
  exporter.SetProgress(0);
  if (!exporter.OpenSoundExporter(row->kind)) return exporterNotOpened(exporter.Lasterror());
  exporter.SetSoundFormat(16, kRate44100, platform::fourCC("NONE"), 2);
  exporter.SetEnableHighResolutionAudio(true);
  if (exporter.Lasterror() != 0) return {};
  if (exporter.ConvertMovieToFile(movie, partFile.NativePath(), 0))
    return {PartResult::Kind::Written, {}};
  const int error = exporter.Lasterror();
  if (error == platform::code(platform::MediaError::InvalidMovie) ||
      error == platform::code(platform::MediaError::SourceEnded))
    throw platform::NilObjectException();
  return {PartResult::Kind::NotWritten,
          QString::fromStdString("Error on converting file: " + platform::Str(error)), error};
}

void SoundPartExporter::prepare(const SplitJob& job) {
  source_ = firstSoundTrack(*job.movie);
  direct_ = source_ != nullptr && copiesWithoutConverting(*source_);
  carry_ = std::make_shared<platform::SoundSourceCarry>();
}

PartResult SoundPartExporter::makePart(const PartOrder& order, SplitWorker& worker) {
  const std::string moviePath = order.temporaryMovie.NativePath();
  std::shared_ptr<platform::EditableMovie> part =
      direct_ ? platform::EditableMovie::newMovie()
              : platform::EditableMovie::createMovie(moviePath);
  if (!part) throw platform::NilObjectException();
  order.movieMade(part);
  if (source_ == nullptr || !cutPart(*part, *source_, order.range) ||
      !(direct_ || part->CommitChanges()))
    return {};
  // A part that is converted is read back from its saved movie, which also
  // checks that the source still holds it.
  const std::shared_ptr<const platform::Movie> movie =
      direct_ ? std::shared_ptr<const platform::Movie>(part)
              : platform::EditableMovie::openAsMovie(moviePath);
  if (!movie) throw platform::NilObjectException();
  return exportPart(*movie, order.partFile, key_, worker, carry_);
}

}  // namespace cutter
