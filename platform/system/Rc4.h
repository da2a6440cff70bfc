#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

// The RC4 stream cipher over byte strings. Programs subclass it for their own
// cipher objects (`class Crypto : public platform::Rc4`).
//
// Init sets up the key schedule and puts the key stream back at its start.
// Crypt combines its bytes with the next bytes of the key stream, so two Crypt
// calls in a row continue one stream. To encipher and decipher one record the
// same way, call Init before the record's one Crypt call: both sides then start
// from the first byte of the stream. The same call enciphers and deciphers.
class Rc4 {
 public:
  // The key is taken byte for byte: 1 to 256 bytes, else std::invalid_argument.
  void Init(const std::string& key);

  // Throws std::logic_error when Init has not been called.
  std::string Crypt(const std::string& data);

 private:
  std::array<std::uint8_t, 256> state_{};
  std::uint8_t i_ = 0;
  std::uint8_t j_ = 0;
  bool keyed_ = false;
};

}  // namespace platform
