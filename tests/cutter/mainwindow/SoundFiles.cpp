#include "SoundFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace cutter_test {

ScratchFolder::ScratchFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/cutmain-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> ScratchFolder::entries() const { return entriesOf(path_); }

std::vector<std::string> entriesOf(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::int64_t SoundSpec::frames() const { return std::llround(seconds * sampleRate); }

std::int16_t patternSample(std::int64_t frame, int channel) {
  const std::uint32_t mixed = static_cast<std::uint32_t>(frame * 2654435761u + channel * 40503u);
  return static_cast<std::int16_t>((mixed >> 8) & 0xFFFF);
}

void writeSound(const std::filesystem::path& path, const SoundSpec& spec) {
  SF_INFO info{};
  info.samplerate = spec.sampleRate;
  info.channels = spec.channels;
  info.format = spec.format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) throw std::runtime_error("cannot write " + path.string());
  std::vector<std::int16_t> block;
  const std::int64_t frames = spec.frames();
  for (std::int64_t at = 0; at < frames; at += 4096) {
    const std::int64_t count = std::min<std::int64_t>(4096, frames - at);
    block.resize(static_cast<size_t>(count * spec.channels));
    for (std::int64_t f = 0; f < count; ++f) {
      for (int c = 0; c < spec.channels; ++c) {
        block[static_cast<size_t>(f * spec.channels + c)] = patternSample(at + f, c);
      }
    }
    sf_writef_short(file, block.data(), count);
  }
  sf_close(file);
}

SoundData readSound(const std::filesystem::path& path) {
  SoundData data;
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &data.info);
  if (file == nullptr) {
    data.info = SF_INFO{};
    return data;
  }
  data.samples.resize(static_cast<size_t>(data.info.frames * data.info.channels));
  sf_readf_short(file, data.samples.data(), data.info.frames);
  sf_close(file);
  return data;
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

}  // namespace cutter_test
