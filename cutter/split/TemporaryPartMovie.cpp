#include "cutter/split/TemporaryPartMovie.h"

#include "cutter/naming/OutputNames.h"

namespace cutter {

void removeTemporaryPartMovie(const platform::FolderItem& folder, std::string_view prefix, int n) {
  if (!folder.IsValid()) return;
  platform::FolderItem movie = folder.Child(TempMovieName(prefix, n));
  if (movie.IsValid() && movie.Exists()) movie.Delete();
}

}  // namespace cutter
