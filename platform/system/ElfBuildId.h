#pragma once

#include <string>

namespace platform {

// The build id (the NT_GNU_BUILD_ID note) of the ELF file open at `fd`: the
// same for every copy of one build, whatever bytes were added or changed
// outside the program itself. Empty when the file is no ELF file of this
// machine's byte order or carries no build id. The file is read as hostile
// input: every size and offset is bounded before it is used.
std::string elfBuildId(int fd);

}  // namespace platform
