#include "platform/media/EditableMovie.h"
#include "platform/media/FourCC.h"
#include "platform/media/MediaError.h"
#include "platform/media/MovieExporter.h"
#include "platform/media/PcmWriter.h"

#include "SplitRoad.h"
#include "TestNames.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SoundFiles.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

using media_test::PartType;
using platform::MediaError;
using test_support::ScratchFolder;
using test_support::SoundSpec;

constexpr std::int64_t kFramesPerPart = 220500;  // 5 s at 44.1 kHz

std::uint32_t le32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}
std::uint32_t be32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The header of a part, byte by byte: a 16-bit stereo 44.1 kHz file whose
// sizes agree with its length, its samples starting after at most a page of
// padding (a WAV "JUNK" chunk, the AIFF SSND offset). Returns where they start.
std::uint64_t expectPlainHeader(const std::filesystem::path& part, PartType type,
                                std::int64_t frames) {
  const std::string bytes = test_support::readBytes(part);
  const std::uint64_t dataBytes = static_cast<std::uint64_t>(frames) * 4;
  const std::uint64_t dataOffset = bytes.size() - dataBytes;
  if (type == PartType::Wav) {
    EXPECT_GE(dataOffset, 44u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(le32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(bytes, 16), 16u);
    EXPECT_EQ(le32(bytes, 20), 1u | (2u << 16));  // integer PCM, 2 channels
    EXPECT_EQ(le32(bytes, 24), 44100u);
    if (dataOffset > 44) {
      EXPECT_EQ(bytes.substr(36, 4), "JUNK");
      EXPECT_EQ(le32(bytes, 40), dataOffset - 52);
    }
    EXPECT_EQ(bytes.substr(dataOffset - 8, 4), "data");
    EXPECT_EQ(le32(bytes, dataOffset - 4), dataBytes);
  } else {
    EXPECT_GE(dataOffset, 54u);
    EXPECT_EQ(bytes.substr(0, 4), "FORM");
    EXPECT_EQ(be32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "AIFFCOMM");
    EXPECT_EQ(be32(bytes, 16), 18u);
    EXPECT_EQ(be32(bytes, 22), static_cast<std::uint32_t>(frames));
    EXPECT_EQ(bytes.substr(38, 4), "SSND");
    EXPECT_EQ(be32(bytes, 42), bytes.size() - 46);
    EXPECT_EQ(be32(bytes, 46), dataOffset - 54);  // the offset field
  }
  EXPECT_LT(dataOffset, 54u + platform::PcmWriter::kPageBytes);
  EXPECT_EQ(dataOffset % 2, 0u);
  const auto data = test_support::readSound(part);
  const int container = type == PartType::Wav ? SF_FORMAT_WAV : SF_FORMAT_AIFF;
  EXPECT_EQ(data.info.format, container | SF_FORMAT_PCM_16);
  EXPECT_EQ(data.info.samplerate, 44100);
  EXPECT_EQ(data.info.channels, 2);
  EXPECT_EQ(data.info.frames, frames);
  return dataOffset;
}

// Every sample of a stereo part equals the source's from sourceFrame on.
void expectSameFrames(const test_support::SoundData& part, const test_support::SoundData& source,
                      std::int64_t sourceFrame) {
  ASSERT_EQ(source.info.channels, 2);
  ASSERT_LE(sourceFrame + part.frames(), source.frames());
  const auto first = source.samples.begin() + sourceFrame * 2;
  const auto mismatch = std::mismatch(part.samples.begin(), part.samples.end(), first);
  EXPECT_EQ(mismatch.first, part.samples.end())
      << "first difference at sample " << (mismatch.first - part.samples.begin());
}

struct ExactSource {
  const char* name;
  int format;
};

class ExactSplit : public testing::TestWithParam<std::tuple<ExactSource, PartType>> {};

// A 16-bit 44.1 kHz stereo source is split without any conversion: part k
// holds exactly the source's frames from k times the part length.
TEST_P(ExactSplit, PartsTileTheSourceBitForBit) {
  const auto [source, type] = GetParam();
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "out");
  std::filesystem::create_directory(folder / "tmp");
  const auto path = folder / source.name;
  test_support::writeSound(path, {source.format, 44100, 2, 12.5});

  const auto parts = media_test::timeSplit(path, 5.0, type, folder / "out", folder / "tmp");
  ASSERT_EQ(parts.size(), 3u);
  const auto whole = test_support::readSound(path);
  const std::int64_t expected[] = {kFramesPerPart, kFramesPerPart, kFramesPerPart / 2};
  // 16-bit samples are copied as bytes, into the same place of a page as
  // they have in the source.
  const bool copied = (source.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16;
  const std::uint64_t sourceData =
      std::filesystem::file_size(path) - static_cast<std::uint64_t>(whole.frames()) * 4;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    SCOPED_TRACE(parts[k].filename().string());
    const std::uint64_t dataOffset = expectPlainHeader(parts[k], type, expected[k]);
    if (copied) {
      EXPECT_EQ(dataOffset % platform::PcmWriter::kPageBytes,
                (sourceData + k * kFramesPerPart * 4) % platform::PcmWriter::kPageBytes);
    }
    expectSameFrames(test_support::readSound(parts[k]), whole,
                     static_cast<std::int64_t>(k) * kFramesPerPart);
  }
  // Nothing but the parts: no partial files, no leftovers.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "out"),
                          std::filesystem::directory_iterator()),
            3);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ExactSplit,
    testing::Combine(testing::Values(ExactSource{"wav16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                                     ExactSource{"aiff16.aif", SF_FORMAT_AIFF | SF_FORMAT_PCM_16},
                                     ExactSource{"sowt16.aifc", SF_FORMAT_AIFF | SF_FORMAT_PCM_16 |
                                                                    SF_ENDIAN_LITTLE},
                                     ExactSource{"sd2_16.sd2", SF_FORMAT_SD2 | SF_FORMAT_PCM_16},
                                     ExactSource{"wav24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24},
                                     ExactSource{"wav8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8}),
                     testing::Values(PartType::Aiff, PartType::Wav)),
    [](const auto& info) {
      std::string name = std::get<0>(info.param).name;
      name = name.substr(0, name.find('.'));
      return name + (std::get<1>(info.param) == PartType::Aiff ? "_to_aiff" : "_to_wav");
    });

}  // namespace

namespace {

struct ConvertedSource {
  const char* name;
  SoundSpec spec;
  bool samplesKept;  // same rate: the part is the source's samples, channel for channel
};

class ConvertedSplit : public testing::TestWithParam<ConvertedSource> {};

// The whole movie converted at once into 44.1 kHz stereo, as one part.
test_support::SoundData convertedWhole(platform::EditableMovie& movie,
                                       const ScratchFolder& folder) {
  EXPECT_EQ(media_test::cutPart(movie, folder / "whole.qel", 0, movie.Duration(),
                                folder / "whole.wav", PartType::Wav),
            0);
  return test_support::readSound(folder / "whole.wav");
}

// Sources of another rate or channel count come out at 44.1 kHz stereo with
// exactly the frames their part boundaries round to; mono reaches both sides.
TEST_P(ConvertedSplit, PartsAreStereo441WithExactFrameCounts) {
  const ConvertedSource& source = GetParam();
  ScratchFolder folder;
  const auto path = folder / source.name;
  test_support::writeSound(path, source.spec);

  const auto parts = media_test::timeSplit(path, 5.0, PartType::Wav, folder.path(), folder.path());
  ASSERT_EQ(parts.size(), 3u);
  const std::int64_t expected[] = {kFramesPerPart, kFramesPerPart, kFramesPerPart / 2};
  const auto whole = test_support::readSound(path);
  for (std::size_t k = 0; k < parts.size(); ++k) {
    SCOPED_TRACE(parts[k].filename().string());
    expectPlainHeader(parts[k], PartType::Wav, expected[k]);
    const auto part = test_support::readSound(parts[k]);
    for (std::int64_t f = 0; f < part.frames(); ++f) {
      const std::int16_t left = part.samples[static_cast<std::size_t>(f * 2)];
      const std::int16_t right = part.samples[static_cast<std::size_t>(f * 2 + 1)];
      if (source.spec.channels == 1) {
        ASSERT_EQ(left, right) << "frame " << f;
      }
      if (source.samplesKept) {
        const std::int64_t at = static_cast<std::int64_t>(k) * kFramesPerPart + f;
        ASSERT_EQ(left, whole.samples[static_cast<std::size_t>(at * source.spec.channels)])
            << "frame " << f;
      }
    }
  }
}

// The parts of a converted source, joined, are the whole source converted
// at once: no part starts its filter afresh, so no boundary clicks.
TEST_P(ConvertedSplit, JoinedPartsEqualTheWholeSourceConvertedOnce) {
  const ConvertedSource& source = GetParam();
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "out");
  const auto path = folder / source.name;
  test_support::writeSound(path, source.spec);

  const auto parts = media_test::timeSplit(path, 5.0, PartType::Wav, folder / "out", folder.path());
  auto movie = platform::EditableMovie::openEditable(path);
  ASSERT_TRUE(movie);
  const auto whole = convertedWhole(*movie, folder);
  ASSERT_FALSE(whole.samples.empty());
  std::vector<std::int16_t> joined;
  for (const auto& part : parts) {
    const auto data = test_support::readSound(part);
    joined.insert(joined.end(), data.samples.begin(), data.samples.end());
  }
  ASSERT_EQ(joined.size(), whole.samples.size());
  int worst = 0;
  std::size_t at = 0;
  for (std::size_t i = 0; i < joined.size(); ++i) {
    const int difference = std::abs(joined[i] - whole.samples[i]);
    if (difference > worst) worst = difference, at = i;
  }
  EXPECT_EQ(worst, 0) << "at frame " << at / 2;
}

// Parts cut in any order, with gaps between them, hold the whole conversion's
// frames where they lie: exactly where a part goes on a little after the one
// before it, within one step where its filter starts afresh.
TEST_P(ConvertedSplit, PartsInAnyOrderHoldTheWholeConversionWhereTheyLie) {
  const ConvertedSource& source = GetParam();
  ScratchFolder folder;
  const auto path = folder / source.name;
  test_support::writeSound(path, source.spec);
  auto movie = platform::EditableMovie::openEditable(path);
  ASSERT_TRUE(movie);
  const auto whole = convertedWhole(*movie, folder);
  ASSERT_FALSE(whole.samples.empty());

  struct Cut {
    double start;
    double length;
    int worst;  // the largest difference allowed from the whole conversion
  };
  // Each list is cut in its order, the parts of a list sharing one carry.
  const std::vector<std::vector<Cut>> lists = {
      {{0, 2.5, 0}, {2.6, 3, 0}, {5.6, 0.1, 0}, {5.7, 2, 0}, {10, 2.5, 1}},
      {{10, 2.5, 1}, {5, 5, 1}, {0, 5, 0}},
  };
  int n = 0;
  for (const auto& cuts : lists) {
    const auto carry = std::make_shared<platform::SoundSourceCarry>();
    for (const Cut& cut : cuts) {
      const auto part = folder / ("part" + std::to_string(++n) + ".wav");
      ASSERT_EQ(media_test::cutPart(*movie, folder / "part.qel", cut.start, cut.length, part,
                                    PartType::Wav, {}, carry),
                0);
      const auto samples = test_support::readSound(part).samples;
      const auto from = static_cast<std::size_t>(std::lround(cut.start * 44100)) * 2;
      ASSERT_EQ(samples.size(), static_cast<std::size_t>(std::lround(cut.length * 44100)) * 2);
      ASSERT_LE(from + samples.size(), whole.samples.size());
      int worst = 0;
      for (std::size_t i = 0; i < samples.size(); ++i)
        worst = std::max(worst, std::abs(samples[i] - whole.samples[from + i]));
      EXPECT_LE(worst, cut.worst) << "part from " << cut.start << " s";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ConvertedSplit,
    testing::Values(
        ConvertedSource{"mono22.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 12.5}, false},
        ConvertedSource{"stereo48.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 2, 12.5}, false},
        ConvertedSource{"pcm24at48.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000, 2, 12.5}, false},
        ConvertedSource{"u8at22.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 22050, 1, 12.5}, false},
        ConvertedSource{"mono44.aif", {SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 44100, 1, 12.5}, true},
        ConvertedSource{"float96.wav", {SF_FORMAT_WAV | SF_FORMAT_FLOAT, 96000, 2, 12.5}, false},
        ConvertedSource{"surround.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 6, 12.5}, false}),
    [](const auto& info) {
      std::string name = info.param.name;
      return name.substr(0, name.find('.'));
    });

// A source rewritten between two parts of one split is read afresh: the
// second part is the new sound converted, nothing the first part left behind.
TEST(ConvertedSplitCarry, ASourceRewrittenBetweenPartsIsReadAgain) {
  ScratchFolder folder;
  const auto path = folder / "talk.wav";
  test_support::writeSound(path, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 3.0});
  auto movie = platform::EditableMovie::openEditable(path);
  ASSERT_TRUE(movie);
  const auto carry = std::make_shared<platform::SoundSourceCarry>();
  ASSERT_EQ(media_test::cutPart(*movie, folder / "part.qel", 0, 1, folder / "part1.wav",
                                PartType::Wav, {}, carry),
            0);

  ASSERT_EQ(test_support::runProgram({"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi",
                                      "-i", "sine=frequency=1000:sample_rate=22050:d=3", "-c:a",
                                      "pcm_s16le", path.string()}),
            0);
  ASSERT_EQ(media_test::cutPart(*movie, folder / "part.qel", 1, 1, folder / "part2.wav",
                                PartType::Wav, {}, carry),
            0);
  auto rewritten = platform::EditableMovie::openEditable(path);
  ASSERT_TRUE(rewritten);
  const auto whole = convertedWhole(*rewritten, folder);
  const auto part = test_support::readSound(folder / "part2.wav").samples;
  ASSERT_EQ(part.size(), 88200u);
  ASSERT_GE(whole.samples.size(), 2 * part.size());
  int worst = 0;
  for (std::size_t i = 0; i < part.size(); ++i)
    worst = std::max(worst, std::abs(part[i] - whole.samples[part.size() + i]));
  EXPECT_LE(worst, 1);
}

// Markers cut anywhere, overlap, leave gaps, or have no length at all.
TEST(MarkerSplit, EachPartHoldsItsMarkersFrames) {
  ScratchFolder folder;
  const auto path = folder / "talk.wav";
  test_support::writeSound(path, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 21.0});
  const auto source = platform::EditableMovie::openEditable(path);
  ASSERT_NE(source, nullptr);
  const auto whole = test_support::readSound(path);

  struct Marker {
    double start, end;
    std::int64_t firstFrame, frames;
  };
  const Marker markers[] = {{0.0, 10.0, 0, 441000},
                            {15.5, 20.0, 683550, 198450},
                            {5.0, 12.0, 220500, 308700},
                            {5.0, 5.0, 220500, 0},
                            {20.0, 25.0, 882000, 44100}};  // past the end: to the end
  int k = 0;
  for (const Marker& marker : markers) {
    ++k;
    SCOPED_TRACE("marker " + std::to_string(k));
    const auto part = folder / ("part" + std::to_string(k) + ".AIFF");
    ASSERT_EQ(media_test::cutPart(*source, folder / ("Temp _" + std::to_string(k)), marker.start,
                                  marker.end - marker.start, part, PartType::Aiff),
              0);
    expectPlainHeader(part, PartType::Aiff, marker.frames);
    expectSameFrames(test_support::readSound(part), whole, marker.firstFrame);
  }
}

// The exporter's refusals, each with its code and no file left behind.
struct ExporterRefusal {
  const char* what;
  MediaError error;
  bool (*attempt)(platform::MovieExporter& exporter, const platform::Movie& movie,
                  const std::filesystem::path& destination);
};

bool convert(platform::MovieExporter& exporter, const platform::Movie& movie,
             const std::filesystem::path& destination) {
  return exporter.ConvertMovieToFile(movie, destination, 0);
}

// A kind of sound file added without a writer.
constexpr auto kUnwrittenKind = static_cast<platform::SoundFileKind>(2);

const ExporterRefusal kRefusals[] = {
    {"unknown movie exporter", MediaError::ExporterNotFound,
     [](auto& exporter, const auto&, const auto&) {
       return exporter.OpenExporter("XVID", "appl");
     }},
    {"wave by another maker", MediaError::ExporterNotFound,
     [](auto& exporter, const auto&, const auto&) {
       return exporter.OpenExporter("WAVE", "appl");
     }},
    {"a kind of file no writer writes", MediaError::ExporterNotFound,
     [](auto& exporter, const auto& movie, const auto& destination) {
       exporter.OpenSoundExporter(kUnwrittenKind);
       return convert(exporter, movie, destination);
     }},
    {"convert before open", MediaError::ExporterNotOpen,
     [](auto& exporter, const auto& movie, const auto& destination) {
       return convert(exporter, movie, destination);
     }},
    {"24-bit samples", MediaError::BadFormat,
     [](auto& exporter, const auto&, const auto&) {
       return exporter.SetSoundFormat(24, 0xAC440000, platform::fourCC("NONE"), 2);
     }},
    {"compressed data format", MediaError::BadFormat,
     [](auto& exporter, const auto&, const auto&) {
       return exporter.SetSoundFormat(16, 0xAC440000, platform::fourCC("ima4"), 2);
     }},
    {"six channels", MediaError::BadFormat,
     [](auto& exporter, const auto&, const auto&) {
       return exporter.SetSoundFormat(16, 0xAC440000, platform::fourCC("NONE"), 6);
     }},
    {"64 kHz without high resolution", MediaError::BadFormat,
     [](auto& exporter, const auto& movie, const auto& destination) {
       exporter.OpenAIFFExporter();
       exporter.SetSoundFormat(16, 64000u << 16, platform::fourCC("NONE"), 2);
       return convert(exporter, movie, destination);
     }},
    {"unknown flags", MediaError::Param,
     [](auto& exporter, const auto& movie, const auto& destination) {
       exporter.OpenAIFFExporter();
       return exporter.ConvertMovieToFile(movie, destination, 1);
     }},
    {"missing folder", MediaError::FileNotFound,
     [](auto& exporter, const auto& movie, const auto& destination) {
       exporter.OpenAIFFExporter();
       return convert(exporter, movie, destination.parent_path() / "gone" / "part.AIFF");
     }},
    {"movie without sound", MediaError::NoSoundTrack,
     [](auto& exporter, const auto&, const auto& destination) {
       exporter.OpenAIFFExporter();
       const auto empty = platform::EditableMovie::createMovie(destination.parent_path() / "Temp");
       return convert(exporter, *empty, destination);
     }},
};

class ExporterRefuses : public testing::TestWithParam<ExporterRefusal> {};

TEST_P(ExporterRefuses, WithItsCodeAndNoFile) {
  ScratchFolder folder;
  const auto source = folder / "source.wav";
  test_support::writeSound(source, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 1.0});
  const auto movie = platform::Movie::open(source);
  ASSERT_NE(movie, nullptr);
  platform::MovieExporter exporter;
  const auto destination = folder / "part.WAV";

  EXPECT_FALSE(GetParam().attempt(exporter, *movie, destination));
  EXPECT_EQ(exporter.Lasterror(), platform::code(GetParam().error));
  EXPECT_FALSE(std::filesystem::exists(destination));
  for (const auto& name : folder.entries()) EXPECT_EQ(name.find(".partial"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Refusals, ExporterRefuses, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return media_test::testNameOf(info.param.what); });

TEST(PcmWriter, AKindItDoesNotWriteFailsBeforeWritingAnything) {
  ScratchFolder folder;
  const auto path = folder / "part";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  platform::PcmWriter writer(fd, kUnwrittenKind, 44100, 2);
  EXPECT_EQ(writer.begin(0), MediaError::ExporterNotFound);
  ::close(fd);
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST(MovieExporter, HighResolutionAudioAllowsRatesAbove48k) {
  ScratchFolder folder;
  const auto source = folder / "source.wav";
  test_support::writeSound(source, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 1.0});
  const auto movie = platform::Movie::open(source);
  platform::MovieExporter exporter;
  ASSERT_TRUE(exporter.OpenExporter("WAVE", "soun"));
  ASSERT_TRUE(exporter.SetSoundFormat(16, 64000u << 16, platform::fourCC("NONE"), 1));
  exporter.SetEnableHighResolutionAudio(true);
  ASSERT_TRUE(exporter.ConvertMovieToFile(*movie, folder / "hi.WAV", 0));
  const auto data = test_support::readSound(folder / "hi.WAV");
  EXPECT_EQ(data.info.samplerate, 64000);
  EXPECT_EQ(data.info.channels, 1);
  EXPECT_EQ(data.info.frames, 64000);
}

TEST(MovieExporter, ExistingDestinationIsAnErrorAndStaysUntouched) {
  ScratchFolder folder;
  const auto source = folder / "source.wav";
  test_support::writeSound(source, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 1.0});
  const auto movie = platform::Movie::open(source);
  const auto destination = folder / "Lecture_01.AIFF";
  test_support::writeBytes(destination, "the user's own file");

  platform::MovieExporter exporter;
  ASSERT_TRUE(exporter.OpenAIFFExporter());
  EXPECT_FALSE(exporter.ConvertMovieToFile(*movie, destination, 0));
  EXPECT_EQ(exporter.Lasterror(), platform::code(MediaError::FileExists));
  EXPECT_EQ(test_support::readBytes(destination), "the user's own file");
  EXPECT_EQ(folder.entries().size(), 2u);
}

// Stops the conversion at its first report of progress.
class StoppingExporter : public platform::MovieExporter {
 protected:
  bool ProgressUpdatePercent(double) override { return true; }
};

TEST(MovieExporter, FailuresMidwayLeaveNoPartialFile) {
  ScratchFolder folder;
  const auto source = folder / "source.wav";
  test_support::writeSound(source, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 2, 3.0});
  const auto movie = platform::Movie::open(source);

  StoppingExporter stopping;
  ASSERT_TRUE(stopping.OpenExporter("WAVE", "soun"));
  EXPECT_FALSE(stopping.ConvertMovieToFile(*movie, folder / "stopped.WAV", 0));
  EXPECT_EQ(stopping.Lasterror(), platform::code(MediaError::Cancelled));

  // The source loses its second half after the movie was opened.
  std::filesystem::resize_file(source, 44 + 48000 * 4);
  platform::MovieExporter exporter;
  ASSERT_TRUE(exporter.OpenExporter("WAVE", "soun"));
  EXPECT_FALSE(exporter.ConvertMovieToFile(*movie, folder / "short.WAV", 0));
  EXPECT_NE(exporter.Lasterror(), 0);

  EXPECT_EQ(folder.entries(), std::vector<std::string>{"source.wav"});
}

TEST(MovieExporter, ReportsProgressUpToOne) {
  ScratchFolder folder;
  const auto source = folder / "source.wav";
  test_support::writeSound(source, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 10.0});
  const auto movie = platform::Movie::open(source);
  platform::MovieExporter exporter;
  std::vector<double> seen;
  exporter.SetProgressCallback([&seen](double share) { seen.push_back(share); });
  ASSERT_TRUE(exporter.OpenAIFFExporter());
  ASSERT_TRUE(exporter.ConvertMovieToFile(*movie, folder / "p.AIFF", 0));
  ASSERT_GE(seen.size(), 2u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_DOUBLE_EQ(seen.back(), 1.0);
  EXPECT_DOUBLE_EQ(exporter.Progress(), 1.0);
}

TEST(MovieExporter, DecodedSourceExportsWholeAtTheNewShape) {
  ScratchFolder folder;
  const auto wav = folder / "tone.wav";
  const auto mp3 = folder / "tone.mp3";
  test_support::writeSound(wav, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 1, 2.0});
  ASSERT_EQ(test_support::runProgram({"ffmpeg", "-nostdin", "-v", "error", "-i", wav.string(),
                                      "-codec:a", "libmp3lame", mp3.string()}),
            0);
  const auto movie = platform::Movie::open(mp3);
  ASSERT_NE(movie, nullptr);
  platform::MovieExporter exporter;
  ASSERT_TRUE(exporter.OpenAIFFExporter());
  ASSERT_TRUE(exporter.ConvertMovieToFile(*movie, folder / "tone.AIFF", 0));
  const auto data = test_support::readSound(folder / "tone.AIFF");
  EXPECT_EQ(data.info.samplerate, 44100);
  EXPECT_EQ(data.info.channels, 2);
  // MP3 adds encoder padding; the length is the decoder's, near the source's.
  EXPECT_NEAR(static_cast<double>(data.frames()) / 44100, 2.0, 0.1);
}

}  // namespace
