#pragma once

#include <string>

namespace lockertest {

// The locking password of every test that does not set its own.
inline const char* const kPassword = "Secret1";

// Its stored form, hashed once for the whole run (hashing takes a while).
const std::string& storedPassword();

}  // namespace lockertest
