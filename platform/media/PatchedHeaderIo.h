#pragma once

#include <sndfile.h>

#include <cstdint>
#include <vector>

namespace platform {

// libsndfile's view of a file whose header left some sizes unwritten: reads
// come from the descriptor, with those 4-byte fields replaced by the values
// the file really holds. libsndfile then reads every frame that is there.
class PatchedHeaderIo {
 public:
  struct Field {
    std::uint64_t offset;
    std::uint32_t value;
    bool bigEndian;
  };

  PatchedHeaderIo(int fd, std::uint64_t fileSize, std::vector<Field> fields);

  SF_VIRTUAL_IO* callbacks() { return &io_; }

 private:
  static sf_count_t length(void* self);
  static sf_count_t seek(sf_count_t offset, int whence, void* self);
  static sf_count_t read(void* buffer, sf_count_t count, void* self);
  static sf_count_t tell(void* self);

  int fd_;
  std::uint64_t fileSize_;
  std::vector<Field> fields_;
  std::uint64_t position_ = 0;
  SF_VIRTUAL_IO io_{};
};

}  // namespace platform
