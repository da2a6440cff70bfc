#pragma once

#include <string>

namespace platform {

// The program loader (ELF PT_INTERP, such as ld-linux) that the executable
// at `path` is started through, resolved; empty for a static executable or
// a file that is no ELF executable. The kernel opens the loader for
// execution at every start of such a program, whatever its own file is
// called or wherever it lies (a renamed copy, one run from memory).
std::string programLoaderOf(const std::string& path);

}  // namespace platform
