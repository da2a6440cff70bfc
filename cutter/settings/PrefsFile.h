#pragma once

#include "cutter/settings/PrefsLines.h"
#include "platform/files/AtomicFile.h"

#include <optional>
#include <string>

namespace cutter {

// The cutter's preferences file at one path. It keeps the carried lines it
// last read, so that every rewrite gives them back.
class PrefsFile {
 public:
  explicit PrefsFile(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  bool exists() const;

  // The file's settings, brought into range; nullopt when there is no file
  // or it cannot be read (lastError() then holds errno, 0 for no file).
  std::optional<SplitSettings> read();
  int lastError() const { return lastError_; }
  // The lines as last read or written.
  const PrefsLines& lines() const { return lines_; }

  // Replaces the file with settings, the carried lines and its own path,
  // atomically: on failure the old file stays as it was.
  platform::WriteResult write(const SplitSettings& settings);

 private:
  std::string path_;
  PrefsLines lines_;
  int lastError_ = 0;
};

}  // namespace cutter
