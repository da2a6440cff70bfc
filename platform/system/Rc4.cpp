#include "platform/system/Rc4.h"

#include <numeric>
#include <stdexcept>
#include <utility>

namespace platform {

void Rc4::Init(const std::string& key) {
  if (key.empty() || key.size() > state_.size())
    throw std::invalid_argument("RC4 key must be 1 to 256 bytes");
  std::iota(state_.begin(), state_.end(), std::uint8_t{0});
  std::uint8_t j = 0;
  for (std::size_t i = 0; i < state_.size(); ++i) {
    j = static_cast<std::uint8_t>(j + state_[i] + static_cast<std::uint8_t>(key[i % key.size()]));
    std::swap(state_[i], state_[j]);
  }
  i_ = 0;
  j_ = 0;
  keyed_ = true;
}

std::string Rc4::Crypt(const std::string& data) {
  if (!keyed_) throw std::logic_error("RC4 used before Init");
  std::string out(data.size(), '\0');
  for (std::size_t n = 0; n < data.size(); ++n) {
    ++i_;
    j_ = static_cast<std::uint8_t>(j_ + state_[i_]);
    std::swap(state_[i_], state_[j_]);
    const std::uint8_t k = state_[static_cast<std::uint8_t>(state_[i_] + state_[j_])];
    out[n] = static_cast<char>(static_cast<std::uint8_t>(data[n]) ^ k);
  }
  return out;
}

}  // namespace platform
