#pragma once

#include "platform/system/Rc4.h"

#include <string>

namespace locker {

// The preferences file's cipher: RC4, keyed afresh for every read and write.
class Crypto : public platform::Rc4 {};

// The key the preferences file is enciphered under: "Wux", the value every
// stored file was written with, unless VORSEL_PREFS_KEY names another.
std::string prefsKey();

// A cipher keyed with prefsKey(), for one read or write of the file.
Crypto prefsCipher();

}  // namespace locker
