#include "platform/media/FfmpegInput.h"

#include "platform/media/MediaBounds.h"
#include "platform/media/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace platform {
namespace {

// Audio and video containers the cutters accept; everything else (playlists,
// concat lists, image sequences, network formats) is refused before probing.
constexpr const char* kFormats =
    "wav,w64,aiff,caf,au,mp3,aac,ac3,flac,ogg,mov,matroska,avi,mpeg,mpegts,dv";
// A format FFmpeg only guesses at is not trusted with a user's file.
constexpr int kMinProbeScore = AVPROBE_SCORE_RETRY + 1;
constexpr auto kCallLimit = std::chrono::seconds(20);

// The size of a regular, non-empty file; 0 for anything else.
std::uint64_t regularFileSize(const std::filesystem::path& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat st {};
  if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

// Probing decodes a picture; one the header already shows too large is
// refused before that costs gigabytes. Cover art is no picture track.
bool headerPicturesFit(const AVFormatContext& context) {
  for (unsigned i = 0; i < context.nb_streams; ++i) {
    const AVStream& stream = *context.streams[i];
    const AVCodecParameters& parameters = *stream.codecpar;
    if (parameters.codec_type != AVMEDIA_TYPE_VIDEO ||
        (stream.disposition & AV_DISPOSITION_ATTACHED_PIC) || parameters.width <= 0 ||
        parameters.height <= 0)
      continue;
    if (!MediaBounds::pictureSizeIsReal(parameters.width, parameters.height)) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<FfmpegInput> FfmpegInput::open(const std::filesystem::path& path, Streams streams) {
  const std::uint64_t fileSize = regularFileSize(path);
  if (fileSize == 0) return nullptr;
  std::unique_ptr<FfmpegInput> input(new FfmpegInput());
  input->fileSize_ = fileSize;
  AVFormatContext* context = avformat_alloc_context();
  if (!context) return nullptr;
  context->interrupt_callback = {&FfmpegInput::interrupted, input.get()};
  input->armDeadline();

  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  av_dict_set(&options, "format_whitelist", kFormats, 0);
  // The "file:" prefix keeps a name with a colon from reading as another protocol.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) {
    avformat_free_context(context);
    return nullptr;
  }
  const std::string url = "file:" + absolute.string();
  const int opened = avformat_open_input(&context, url.c_str(), nullptr, &options);
  av_dict_free(&options);
  if (opened < 0) return nullptr;  // FFmpeg freed the context
  input->context_ = context;
  if (context->probe_score < kMinProbeScore) return nullptr;
  if (!headerPicturesFit(*context)) return nullptr;
  if (streams == Streams::Probed && avformat_find_stream_info(context, nullptr) < 0) return nullptr;
  return input;
}

FfmpegInput::~FfmpegInput() { avformat_close_input(&context_); }

void FfmpegInput::armDeadline() { deadline_ = std::chrono::steady_clock::now() + kCallLimit; }

int FfmpegInput::interrupted(void* self) {
  return std::chrono::steady_clock::now() > static_cast<FfmpegInput*>(self)->deadline_ ? 1 : 0;
}

}  // namespace platform
