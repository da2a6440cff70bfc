#include "platform/system/ElfBuildId.h"
#include "platform/system/Pidfd.h"

#include <gtest/gtest.h>

#include <elf.h>
#include <fcntl.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

std::string buildIdOfFile(const std::string& path) {
  platform::OwnedFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  return file.valid() ? platform::elfBuildId(file.get()) : std::string();
}

std::string written(const std::string& name, const std::vector<char>& bytes) {
  const std::string path = testing::TempDir() + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
  return path;
}

std::vector<char> bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The smallest file that carries a build id: an ELF header, one PT_NOTE
// program header and the GNU build-id note in it.
struct TinyElf {
  Elf64_Ehdr header{};
  Elf64_Phdr notes{};
  Elf64_Nhdr note{};
  char name[4] = {'G', 'N', 'U', '\0'};
  unsigned char id[20] = {};

  TinyElf() {
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = ELFCLASS64;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_type = ET_EXEC;
    header.e_phoff = offsetof(TinyElf, notes);
    header.e_phentsize = sizeof(Elf64_Phdr);
    header.e_phnum = 1;
    notes.p_type = PT_NOTE;
    notes.p_offset = offsetof(TinyElf, note);
    notes.p_filesz = sizeof note + sizeof name + sizeof id;
    notes.p_align = 4;
    note.n_namesz = sizeof name;
    note.n_descsz = sizeof id;
    note.n_type = NT_GNU_BUILD_ID;
    for (unsigned char& byte : id) byte = static_cast<unsigned char>(&byte - id + 1);
  }
  std::vector<char> bytes() const {
    const char* start = reinterpret_cast<const char*>(this);
    return {start, start + sizeof *this};
  }
};

TEST(ElfBuildId, CopiesOfOneBuildShareItsIdWhateverBytesFollow) {
  const std::string sleep = buildIdOfFile("/bin/sleep");
  ASSERT_FALSE(sleep.empty()) << "Debian builds its programs with build ids";
  std::vector<char> lengthened = bytesOf("/bin/sleep");
  lengthened.push_back('\n');
  EXPECT_EQ(buildIdOfFile(written("lengthened-sleep", lengthened)), sleep);
  EXPECT_NE(buildIdOfFile("/bin/true"), sleep);
  EXPECT_EQ(buildIdOfFile(written("tiny", TinyElf().bytes())).size(), 20u);
}

// Odd and hostile files give no id, and are read within their bounds.
TEST(ElfBuildId, NoneFromOddOrHostileFiles) {
  const struct {
    const char* what;
    std::function<void(TinyElf&)> change;
  } cases[] = {
      {"no ELF magic", [](TinyElf& elf) { elf.header.e_ident[EI_MAG1] = 'X'; }},
      {"other byte order", [](TinyElf& elf) { elf.header.e_ident[EI_DATA] = ELFDATA2MSB; }},
      {"unknown class", [](TinyElf& elf) { elf.header.e_ident[EI_CLASS] = 7; }},
      {"program headers of a wrong size", [](TinyElf& elf) { elf.header.e_phentsize = 12; }},
      {"countless program headers", [](TinyElf& elf) { elf.header.e_phnum = 0xffff; }},
      {"program headers past the end", [](TinyElf& elf) { elf.header.e_phoff = ~0ull - 8; }},
      {"notes past the end", [](TinyElf& elf) { elf.notes.p_offset = 1ull << 62; }},
      {"a huge note segment", [](TinyElf& elf) { elf.notes.p_filesz = ~0ull; }},
      {"a name longer than the segment", [](TinyElf& elf) { elf.note.n_namesz = 0xffffffff; }},
      {"an id longer than the segment", [](TinyElf& elf) { elf.note.n_descsz = 0xfffffffd; }},
      {"an empty id", [](TinyElf& elf) { elf.note.n_descsz = 0; }},
      {"another note", [](TinyElf& elf) { elf.note.n_type = NT_GNU_ABI_TAG; }},
      {"another owner", [](TinyElf& elf) { elf.name[0] = 'X'; }},
  };
  for (const auto& c : cases) {
    TinyElf elf;
    c.change(elf);
    EXPECT_EQ(buildIdOfFile(written("odd", elf.bytes())), "") << c.what;
  }
  const std::vector<char> whole = TinyElf().bytes();
  for (std::size_t size = 0; size < offsetof(TinyElf, id) + sizeof TinyElf::id; ++size) {
    const std::vector<char> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_EQ(buildIdOfFile(written("cut", cut)), "") << "cut at " << size;
  }
}

}  // namespace
