#include "cutter/settings/PrefsFile.h"

#include "platform/files/FolderItem.h"

namespace cutter {

bool PrefsFile::exists() const { return platform::FolderItem(path_).Exists(); }

std::optional<SplitSettings> PrefsFile::read() {
  lastError_ = 0;
  platform::FolderItem file(path_);
  if (!file.Exists()) return std::nullopt;
  platform::TextInputStream in = file.OpenAsTextFile(PrefsLines::kMaxFileBytes);
  if (!in) {
    lastError_ = file.LastErrorCode();
    return std::nullopt;
  }
  lines_ = PrefsLines::read(in);
  in.Close();
  return lines_.settings;
}

platform::WriteResult PrefsFile::write(const SplitSettings& settings) {
  PrefsLines next = lines_;
  next.storedPath = path_;
  next.settings = settings;
  const platform::WriteResult written =
      platform::writeFileAtomically(path_, next.text(), platform::modeForReplacing(path_));
  if (written) lines_ = next;
  return written;
}

}  // namespace cutter
