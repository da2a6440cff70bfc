#pragma once

#include "platform/media/SampleConverter.h"
#include "platform/media/SoundReader.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// Reads a source and converts it (or takes its 16-bit samples as they are)
// on a thread of its own, a bounded stretch ahead of whoever takes the
// output: a split writes one part while the sound of the next is being
// decoded and converted. The blocks are the same stream that reading and
// converting in turn would give.
class ConversionAhead {
 public:
  struct Block {
    enum class Kind { Samples, End, Failed };
    Kind kind = Kind::Samples;
    // Converted samples; at the end, what the filter still held.
    std::vector<std::int16_t> samples;
    std::int64_t readTo = 0;  // the input frame the reader delivers next
  };

  // Starts at readFrom, where reader stands; from here on only this reads
  // reader, which must outlive it. Without a converter the samples are read
  // as 16-bit ones, which the reader must deliver exactly.
  ConversionAhead(SoundReader& reader, std::unique_ptr<SampleConverter> converter,
                  std::int64_t readFrom);
  ~ConversionAhead();
  ConversionAhead(const ConversionAhead&) = delete;
  ConversionAhead& operator=(const ConversionAhead&) = delete;

  // Waits for the next block; after End or Failed every block is Failed.
  Block next();
  // Hands back samples taken from a block, for their memory to be used again.
  void giveBack(std::vector<std::int16_t> samples);

 private:
  void convert(SoundReader& reader, std::unique_ptr<SampleConverter> converter,
               std::int64_t readTo);
  // Waits for room; false once stopping.
  bool put(Block block);
  std::vector<std::int16_t> spareSamples();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Block> ready_;
  std::vector<std::vector<std::int16_t>> spare_;
  bool stopping_ = false;
  bool finished_ = false;
  std::thread worker_;  // last, so it starts with everything above in place
};

}  // namespace platform
