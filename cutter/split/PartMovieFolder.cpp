#include "cutter/split/PartMovieFolder.h"

#include "cutter/split/FolderAccess.h"
#include "platform/files/Leftovers.h"
#include "platform/files/SpecialFolders.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace cutter {
PartMovieFolder::PartMovieFolder(const platform::FolderItem& temporary,
                                 const platform::FolderItem& output) {
  // What runs killed meanwhile left in this output folder goes first.
  if (output) platform::removeFoldersOfEndedRuns(output.NativePath(), hiddenPrefix());
  if (temporary && temporary.Directory() && takesFiles(temporary) && !onFullDisk(temporary)) {
    folder_ = temporary;
    return;
  }
  if (!output) return;
  // Hidden, private (0700) and named as the run's temporary folders are, so
  // a run killed before it removed it is told by its pid.
  const std::string made = platform::makeRunFolder(output.NativePath(), ".");
  if (made.empty()) {
    error_ = errno;
    return;
  }
  folder_ = platform::FolderItem(made);
  made_ = true;
  // Held for the run's life, so a later split tells it from one left behind
  // whatever process has its pid by then.
  hold_.emplace(made);
}

std::string PartMovieFolder::hiddenPrefix() { return "." + platform::RunFolderPrefix(); }

void PartMovieFolder::remove() {
  if (!made_) return;
  made_ = false;
  std::error_code ignored;
  std::filesystem::remove_all(folder_.NativePath(), ignored);
  hold_.reset();
}

}  // namespace cutter
