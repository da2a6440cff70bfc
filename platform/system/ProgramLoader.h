#pragma once

#include <string>

namespace platform {

// The program loader (ELF PT_INTERP, such as ld-linux) that the executable
// at `path` is started through, resolved; empty for a static executable or
// a file that is no ELF executable. The kernel opens the loader for
// execution at every start of such a program, whatever its own file is
// called or wherever it lies (a renamed copy, one run from memory).
std::string programLoaderOf(const std::string& path);

// Whether the executable at `path` is such a loader (ld-linux-x86-64.so.2,
// ld-linux-aarch64.so.1, ld-musl-x86_64.so.1 ...), which can also be run as a
// program with the program it is to start as its argument.
bool isProgramLoader(const std::string& path);

}  // namespace platform
