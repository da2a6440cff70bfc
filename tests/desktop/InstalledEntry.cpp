#include "tests/desktop/InstalledEntry.h"

#include "platform/system/DesktopEntries.h"
#include "platform/testing/EventPump.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

constexpr int kPatienceMs = 10000;

bool installed(const std::string& id) {
  return platform::DesktopEntries::shared().snapshot()->byId(id) != nullptr;
}

}  // namespace

InstalledEntry::InstalledEntry(std::string id, const std::vector<std::string>& lines)
    : id_(std::move(id)) {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome == nullptr) throw std::runtime_error("XDG_DATA_HOME is not set");
  const std::string folder = std::string(dataHome) + "/applications";
  std::filesystem::create_directories(folder);
  path_ = folder + "/" + id_;
  // Written beside and renamed, so GIO never reads half of it.
  const std::string partial = path_ + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << "[Desktop Entry]\nType=Application\n";
    for (const std::string& line : lines) out << line << '\n';
    if (!out.flush()) throw std::runtime_error("cannot write " + partial);
  }
  std::filesystem::rename(partial, path_);
  seen_ = platform::testing::pumpUntil([this] { return installed(id_); }, kPatienceMs);
}

InstalledEntry::~InstalledEntry() {
  std::remove(path_.c_str());
  platform::testing::pumpUntil([this] { return !installed(id_); }, kPatienceMs);
}
