#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace cutter_test {

// A part file holds 44.1 kHz stereo 16-bit sound of exactly `frames` frames;
// when `sameAsSourceFrom` is not negative, they are the generated source's
// frames from that frame on, sample for sample.
::testing::AssertionResult partHolds(const std::filesystem::path& part, std::int64_t frames,
                                     std::int64_t sameAsSourceFrom = -1);

// The parts, joined, hold every sample of the whole source converted to
// 44.1 kHz stereo 16-bit at once.
::testing::AssertionResult partsJoinIntoWholeConversion(
    const std::filesystem::path& source, const std::vector<std::filesystem::path>& parts);

}  // namespace cutter_test
