#include "platform/system/ProgramLoader.h"

#include "platform/system/Pidfd.h"
#include "platform/system/ResolvedPath.h"

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string_view>

namespace platform {
namespace {

bool readAt(int fd, void* into, std::size_t size, off_t at) {
  return ::pread(fd, into, size, at) == static_cast<ssize_t>(size);
}

template <class Header, class ProgramHeader>
std::string interpreterOf(int fd) {
  Header header{};
  if (!readAt(fd, &header, sizeof header, 0) || header.e_phentsize != sizeof(ProgramHeader))
    return {};
  for (unsigned n = 0; n < header.e_phnum; ++n) {
    ProgramHeader program{};
    if (!readAt(fd, &program, sizeof program,
                static_cast<off_t>(header.e_phoff + n * sizeof program)))
      return {};
    if (program.p_type != PT_INTERP) continue;
    if (program.p_filesz == 0 || program.p_filesz > PATH_MAX) return {};
    std::string path(program.p_filesz, '\0');
    if (!readAt(fd, path.data(), path.size(), static_cast<off_t>(program.p_offset))) return {};
    path.resize(std::strlen(path.c_str()));
    return path;
  }
  return {};
}

}  // namespace

std::string programLoaderOf(const std::string& path) {
  OwnedFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  unsigned char ident[EI_NIDENT] = {};
  if (!file.valid() || !readAt(file.get(), ident, sizeof ident, 0) ||
      std::memcmp(ident, ELFMAG, SELFMAG) != 0)
    return {};
  std::string loader;
  if (ident[EI_CLASS] == ELFCLASS64) loader = interpreterOf<Elf64_Ehdr, Elf64_Phdr>(file.get());
  if (ident[EI_CLASS] == ELFCLASS32) loader = interpreterOf<Elf32_Ehdr, Elf32_Phdr>(file.get());
  return loader.empty() ? loader : resolvedPath(loader);
}

bool isProgramLoader(const std::string& path) {
  const std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
  return name.starts_with("ld-") && name.find(".so") != std::string_view::npos;
}

}  // namespace platform
