#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace locker {

// The lock and ignore lists as the settings hold them: each name followed by
// a TAB, in the rows' order ("Terminal\tSafari\t"). Read and written only here.

// The names of a list, in order: the text before each TAB, empty or not. Text
// after the last TAB is no name, so the window shows and the guard locks the
// same names.
std::vector<std::string> namesOfList(std::string_view list);

// The list of the names: each one and a TAB.
std::string listOfNames(const std::vector<std::string>& names);

}  // namespace locker
