#pragma once

#include <string>

namespace platform {

// What runs killed before they could clean up leave behind, removed at the
// next start. Only our own naming patterns, only entries of our own user,
// only when the process named in them is gone; links are never followed.

// Folders "<prefix>-<pid>-XXXXXX" in folder whose run ended: nobody holds
// the lock inside (RunFolderHold), or, in a folder without one, its pid no
// longer runs.
void removeFoldersOfEndedRuns(const std::string& folder, const std::string& prefix);

// In target's folder: hidden new files (UnnamedFile) whose pid no longer
// runs, and the temporary copies ".<name>.XXXXXX" of target that earlier
// versions wrote, once untouched for ten minutes (no write takes that long).
void removeFileLeftovers(const std::string& target);

}  // namespace platform
