#pragma once

#include <string>

namespace platform {

// Password storage as libsodium's Argon2id strings: "$argon2id$v=19$m=...".
// Each hash carries its own random salt and cost settings, so verify needs
// nothing but the stored string.
namespace PasswordHash {

// Hashes with Argon2id at the interactive limits (about 64 MiB, a fraction of
// a second). Throws platform::RuntimeError when libsodium cannot start or the
// memory for the hash cannot be had.
std::string hash(const std::string& password);

// True when `hash` is a hash string of `password`. A malformed or foreign hash
// gives false.
bool verify(const std::string& hash, const std::string& password);

// True when `text` has the form of a stored Argon2 hash string, so that a
// stored clear-text password can be told apart from a hash.
bool looksLikeHash(const std::string& text);

}  // namespace PasswordHash
}  // namespace platform
