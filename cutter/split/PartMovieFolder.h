#pragma once

#include "platform/files/FolderItem.h"
#include "platform/files/RunFolderHold.h"

#include <optional>
#include <string>

namespace cutter {

// Where one split keeps its temporary part movies: the temporary folder when
// it takes files and its disk has room, else a private hidden folder made for
// the split inside the output folder, so that a temporary folder that cannot
// be written, or is full, does not fail every part. A folder made here goes, with anything left in
// it, on remove() or at the latest with this object; one left behind by a run that was killed goes
// when the next split uses that output folder.
class PartMovieFolder {
 public:
  PartMovieFolder(const platform::FolderItem& temporary, const platform::FolderItem& output);
  ~PartMovieFolder() { remove(); }
  PartMovieFolder(const PartMovieFolder&) = delete;
  PartMovieFolder& operator=(const PartMovieFolder&) = delete;

  // Invalid when neither place takes files; error() then holds the errno of
  // the attempt to make one in the output folder.
  const platform::FolderItem& folder() const { return folder_; }
  int error() const { return error_; }

  void remove();

  // The name the hidden folders of this program's runs start with.
  static std::string hiddenPrefix();

 private:
  platform::FolderItem folder_;
  bool made_ = false;
  std::optional<platform::RunFolderHold> hold_;
  int error_ = 0;
};

}  // namespace cutter
