// The build-id reader: any file gives an id or none, read within its bounds.
#include "FuzzFile.h"
#include "platform/system/ElfBuildId.h"

#include <fcntl.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int fd = ::open(fuzz::writeInput("program", data, size).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  platform::elfBuildId(fd);
  ::close(fd);
  return 0;
}
