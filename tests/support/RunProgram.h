#pragma once

#include <string>
#include <vector>

namespace test_support {

// Runs a program with arguments, no shell between; returns its exit status,
// or -1 when it did not start or did not exit normally.
int runProgram(const std::vector<std::string>& argv);

}  // namespace test_support
