#include "platform/system/ElfBuildId.h"

#include <elf.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// Bounds past anything a real program holds: a hostile header costs no more.
constexpr unsigned kMostProgramHeaders = 256;
constexpr std::size_t kLargestNoteSegment = 64 * 1024;
constexpr std::size_t kLongestBuildId = 64;

bool readAt(int fd, void* into, std::size_t size, std::uint64_t at) {
  if (at > static_cast<std::uint64_t>(INT64_MAX - size)) return false;
  return ::pread(fd, into, size, static_cast<off_t>(at)) == static_cast<ssize_t>(size);
}

std::size_t aligned(std::size_t size, std::size_t alignment) {
  return (size + alignment - 1) & ~(alignment - 1);
}

// The build id among the notes of one segment, whose names and contents are
// padded to four bytes, or to eight in a segment aligned to eight.
std::string buildIdIn(const std::vector<unsigned char>& notes, std::size_t alignment) {
  std::size_t at = 0;
  while (notes.size() - at >= sizeof(Elf64_Nhdr)) {
    Elf64_Nhdr note{};
    std::memcpy(&note, notes.data() + at, sizeof note);
    at += sizeof note;
    const std::size_t nameSize = aligned(note.n_namesz, alignment);
    if (nameSize > notes.size() - at) return {};
    const bool gnu = note.n_namesz == 4 && std::memcmp(notes.data() + at, "GNU", 4) == 0;
    at += nameSize;
    if (note.n_descsz > notes.size() - at) return {};
    if (gnu && note.n_type == NT_GNU_BUILD_ID && note.n_descsz > 0 &&
        note.n_descsz <= kLongestBuildId)
      return std::string(reinterpret_cast<const char*>(notes.data() + at), note.n_descsz);
    at += std::min(aligned(note.n_descsz, alignment), notes.size() - at);
  }
  return {};
}

template <class Header, class ProgramHeader>
std::string buildIdOf(int fd) {
  Header header{};
  if (!readAt(fd, &header, sizeof header, 0) || header.e_phentsize != sizeof(ProgramHeader) ||
      header.e_phnum > kMostProgramHeaders)
    return {};
  for (unsigned n = 0; n < header.e_phnum; ++n) {
    ProgramHeader program{};
    if (!readAt(fd, &program, sizeof program, header.e_phoff + std::uint64_t{n} * sizeof program))
      return {};
    if (program.p_type != PT_NOTE || program.p_filesz > kLargestNoteSegment) continue;
    std::vector<unsigned char> notes(program.p_filesz);
    if (!readAt(fd, notes.data(), notes.size(), program.p_offset)) continue;
    std::string id = buildIdIn(notes, program.p_align == 8 ? 8 : 4);
    if (!id.empty()) return id;
  }
  return {};
}

}  // namespace

std::string elfBuildId(int fd) {
  unsigned char ident[EI_NIDENT] = {};
  if (!readAt(fd, ident, sizeof ident, 0) || std::memcmp(ident, ELFMAG, SELFMAG) != 0) return {};
  const unsigned char ownOrder =
      std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
  if (ident[EI_DATA] != ownOrder) return {};
  if (ident[EI_CLASS] == ELFCLASS64) return buildIdOf<Elf64_Ehdr, Elf64_Phdr>(fd);
  if (ident[EI_CLASS] == ELFCLASS32) return buildIdOf<Elf32_Ehdr, Elf32_Phdr>(fd);
  return {};
}

}  // namespace platform
