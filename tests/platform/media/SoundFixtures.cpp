#include "SoundFixtures.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace media_test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "media-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_))
    names.push_back(entry.path().filename().string());
  return names;
}

std::int64_t SoundSpec::frames() const {
  return static_cast<std::int64_t>(seconds * sampleRate + 0.5);
}

std::int16_t patternSample(std::int64_t frame, int channel) {
  std::uint32_t x = static_cast<std::uint32_t>(frame) * 2654435761u ^
                    static_cast<std::uint32_t>(channel + 1) * 40503u;
  x ^= x >> 15;
  return static_cast<std::int16_t>(x >> 8);
}

void writeSound(const std::filesystem::path& path, const SoundSpec& spec) {
  SF_INFO info{};
  info.samplerate = spec.sampleRate;
  info.channels = spec.channels;
  info.format = spec.format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file)
    throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
  const std::int64_t total = spec.frames();
  std::vector<int> block;
  for (std::int64_t start = 0; start < total; start += 4096) {
    const std::int64_t count = std::min<std::int64_t>(4096, total - start);
    block.resize(static_cast<std::size_t>(count * spec.channels));
    for (std::int64_t f = 0; f < count; ++f)
      for (int c = 0; c < spec.channels; ++c)
        block[static_cast<std::size_t>(f * spec.channels + c)] =
            static_cast<int>(patternSample(start + f, c)) * 65536;
    if (sf_writef_int(file, block.data(), count) != count) {
      sf_close(file);
      throw std::runtime_error("short write to " + path.string());
    }
  }
  sf_close(file);
}

SoundData readSound(const std::filesystem::path& path) {
  SoundData data;
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &data.info);
  if (!file) {
    data.info = {};
    return data;
  }
  data.samples.resize(static_cast<std::size_t>(data.info.frames * data.info.channels));
  const sf_count_t got = sf_readf_short(file, data.samples.data(), data.info.frames);
  sf_close(file);
  if (got != data.info.frames) data.info = {};
  return data;
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

int runProgram(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace media_test
