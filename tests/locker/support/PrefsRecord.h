#pragma once

#include "locker/core/LockerSettings.h"

#include <optional>
#include <string>

namespace lockertest {

// The record the application's preferences file holds, deciphered with a fresh
// cipher; none when there is no file to read.
std::optional<std::string> storedRecord();

// The settings that record holds; blank ones when there is no file.
locker::LockerSettings storedSettings();

// Writes a record to the application's preferences file as the program stores
// it; the running test fails when it cannot.
void storeRecord(const std::string& record);
void storeRecord(const locker::LockerSettings& settings);

}  // namespace lockertest
