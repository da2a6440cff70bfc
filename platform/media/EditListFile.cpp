#include "platform/media/EditListFile.h"

#include "platform/media/PartialFile.h"
#include "platform/media/TimedTracks.h"
#include "platform/media/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <sstream>

namespace platform {
namespace {

constexpr std::string_view kMagic = "QuillmarkEditList 1";
// Edit lists are a few lines per part; anything larger is not ours.
constexpr off_t kMaxFileSize = 4 * 1024 * 1024;
constexpr std::size_t kMaxTracks = 64;

std::string escape(const std::string& raw) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : raw) {
    if (c <= 0x20 || c >= 0x7F || c == '%') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::optional<std::string> unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    unsigned value = 0;
    if (i + 2 >= text.size()) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
    if (error != std::errc() || end != text.data() + i + 3) return std::nullopt;
    out += static_cast<char>(value);
    i += 2;
  }
  return out;
}

template <typename Number>
bool number(std::string_view field, Number& value) {
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  return error == std::errc() && end == field.data() + field.size();
}

std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t pos = 0;
  while (pos <= line.size()) {
    const std::size_t space = line.find(' ', pos);
    const std::size_t end = space == std::string_view::npos ? line.size() : space;
    out.push_back(line.substr(pos, end - pos));
    pos = end + 1;
  }
  return out;
}

const char* kindName(SampleKind kind) {
  switch (kind) {
    case SampleKind::Pcm:
      return "pcm";
    case SampleKind::Float:
      return "float";
    case SampleKind::Decoded:
      return "decoded";
    case SampleKind::Compressed:
      break;
  }
  return "compressed";
}

std::optional<SampleKind> kindFromName(std::string_view name) {
  if (name == "pcm") return SampleKind::Pcm;
  if (name == "float") return SampleKind::Float;
  if (name == "decoded") return SampleKind::Decoded;
  if (name == "compressed") return SampleKind::Compressed;
  return std::nullopt;
}

std::unique_ptr<MovieTrack> parsePictureTrack(const std::vector<std::string_view>& f) {
  int timeScale = 0;
  int width = 0;
  int height = 0;
  if (f.size() != 5 || !number(f[2], timeScale) || !number(f[3], width) || !number(f[4], height) ||
      timeScale <= 0 || width <= 0 || height <= 0 || width > kLargestPicture ||
      height > kLargestPicture)
    return nullptr;
  return MovieTrack::picture(width, height, timeScale);
}

std::unique_ptr<MovieTrack> parseTrack(const std::vector<std::string_view>& f) {
  if (f.size() > 1 && f[1] == "vide") return parsePictureTrack(f);
  SoundFormat format;
  const auto kind = f.size() == 6 ? kindFromName(f[5]) : std::nullopt;
  if (!kind || f[1] != "soun" || !number(f[2], format.sampleRate) ||
      !number(f[3], format.channels) || !number(f[4], format.bitsPerSample) ||
      format.sampleRate < 0 || format.channels < 0 || format.bitsPerSample < 0)
    return nullptr;
  format.kind = *kind;
  if (format.kind == SampleKind::Compressed) return MovieTrack::timedSound(format);
  return std::make_unique<MovieTrack>(format);
}

std::optional<TrackSegment> parseSegment(const std::vector<std::string_view>& f) {
  TrackSegment segment;
  if (f.size() != 6 || (f[1] != "sndfile" && f[1] != "ffmpeg")) return std::nullopt;
  segment.kind = f[1] == "sndfile" ? SourceKind::Sndfile : SourceKind::Ffmpeg;
  if (!number(f[2], segment.sourceStream) || !number(f[3], segment.start) ||
      !number(f[4], segment.frames) || segment.start < 0 || segment.frames < 0)
    return std::nullopt;
  const auto path = unescape(f[5]);
  if (!path || path->empty() || path->find('\0') != std::string::npos) return std::nullopt;
  segment.source = *path;
  if (!segment.source.is_absolute()) return std::nullopt;
  return segment;
}

// A sound track plays only once it has a shape; each kind of track reads its
// own kind of source.
bool playable(const MovieTrack& track, const TrackSegment& segment) {
  if (track.isVideo()) return segment.kind == SourceKind::Ffmpeg;
  if (track.SampleRate() <= 0 || track.Channels() <= 0) return false;
  return (segment.kind == SourceKind::Ffmpeg) == track.timed();
}

}  // namespace

std::string EditListFile::serialize(const Tracks& tracks) {
  std::ostringstream out;
  out << kMagic << '\n';
  for (const auto& track : tracks) {
    const SoundFormat& format = track->format();
    if (track->isVideo()) {
      out << "track vide " << track->TimeScale() << ' ' << track->Width() << ' ' << track->Height()
          << '\n';
    } else {
      out << "track soun " << format.sampleRate << ' ' << format.channels << ' '
          << format.bitsPerSample << ' ' << kindName(format.kind) << '\n';
    }
    for (const TrackSegment& segment : track->segments()) {
      out << "segment " << (segment.kind == SourceKind::Sndfile ? "sndfile" : "ffmpeg") << ' '
          << segment.sourceStream << ' ' << segment.start << ' ' << segment.frames << ' '
          << escape(segment.source.string()) << '\n';
    }
  }
  out << "end\n";
  return out.str();
}

std::optional<EditListFile::Tracks> EditListFile::parse(const std::string& text) {
  std::string_view rest(text);
  auto nextLine = [&rest]() -> std::optional<std::string_view> {
    const std::size_t newline = rest.find('\n');
    if (newline == std::string_view::npos) return std::nullopt;
    const std::string_view line = rest.substr(0, newline);
    rest.remove_prefix(newline + 1);
    return line;
  };
  if (nextLine() != kMagic) return std::nullopt;
  Tracks tracks;
  while (const auto line = nextLine()) {
    const auto f = fields(*line);
    if (f[0] == "end") {
      if (f.size() != 1 || !rest.empty()) return std::nullopt;
      return tracks;
    }
    if (f[0] == "track") {
      auto track = parseTrack(f);
      if (!track || tracks.size() == kMaxTracks) return std::nullopt;
      tracks.push_back(std::move(track));
    } else if (f[0] == "segment") {
      const auto segment = parseSegment(f);
      if (!segment || tracks.empty() || !playable(*tracks.back(), *segment)) return std::nullopt;
      tracks.back()->appendSegment(*segment);
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;  // no "end": a torn or foreign file
}

MediaError EditListFile::save(const std::filesystem::path& path, const Tracks& tracks) {
  return replaceWholeFile(path, serialize(tracks));
}

std::optional<EditListFile::Tracks> EditListFile::load(const std::filesystem::path& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat st {};
  if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileSize)
    return std::nullopt;
  std::string text(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
    if (n <= 0) return std::nullopt;
    got += static_cast<std::size_t>(n);
  }
  return parse(text);
}

bool EditListFile::isEditList(const std::filesystem::path& path) { return load(path).has_value(); }

}  // namespace platform
