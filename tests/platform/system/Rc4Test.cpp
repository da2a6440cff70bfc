#include "platform/system/Rc4.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

std::string fromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

struct KeyStreamCase {
  std::string keyHex;
  std::size_t offset;
  std::string streamHex;  // 16 bytes of key stream at offset
};

// Published RC4 key-stream vectors (RFC 6229) over several key lengths.
const KeyStreamCase kKeyStreams[] = {
    {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
    {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
    {"0102030405", 4096, "ff25b58995996707e51fbdf08b34d875"},
    {"833222772a", 0, "80ad97bdc973df8a2e879e92a497efda"},
    {"0102030405060708", 0, "97ab8a1bf0afb96132f2f67258da15a8"},
    {"0102030405060708090a", 4080, "1f135ed14ce60a91369d2322bef25e3c"},
    {"0102030405060708090a0b0c0d0e0f10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
    {"0102030405060708090a0b0c0d0e0f10", 240, "065902e4b620f6cc36c8589f66432f2b"},
    {"0102030405060708090a0b0c0d0e0f10", 4080, "ff38265c1642c1abe8d3c2fe5e572bf8"},
    {"0102030405060708090a0b0c0d0e0f101112131415161718", 1520, "96c248610aadedfeaf8978c03de8205a"},
    {"0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20", 0,
     "eaa6bd25880bf93d3f5d1e4ca2611d91"},
    {"0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20", 240,
     "114ae344ded71b35f2e60febad727fd8"},
};

class Rc4KeyStream : public ::testing::TestWithParam<KeyStreamCase> {};

// Enciphering zero bytes yields the key stream itself.
TEST_P(Rc4KeyStream, MatchesPublishedVector) {
  const KeyStreamCase& c = GetParam();
  platform::Rc4 cipher;
  cipher.Init(fromHex(c.keyHex));
  const std::string stream = cipher.Crypt(std::string(c.offset + 16, '\0'));
  EXPECT_EQ(stream.substr(c.offset), fromHex(c.streamHex));
}

INSTANTIATE_TEST_SUITE_P(Rfc6229, Rc4KeyStream, ::testing::ValuesIn(kKeyStreams));

TEST(Rc4, CryptCallsContinueOneStreamAndInitRestartsIt) {
  const std::string record(600, 'x');
  platform::Rc4 whole;
  whole.Init("Wux");
  const std::string once = whole.Crypt(record);

  platform::Rc4 pieces;
  pieces.Init("Wux");
  std::string split = pieces.Crypt(record.substr(0, 7));
  split += pieces.Crypt(record.substr(7, 250));
  split += pieces.Crypt(record.substr(257));
  EXPECT_EQ(split, once);

  pieces.Init("Wux");
  EXPECT_EQ(pieces.Crypt(record), once);
}

// Each record is enciphered and deciphered from a fresh Init, as the
// preferences store does, with bytes of every value including NUL.
TEST(Rc4, FreshInitOnEachSideDeciphersTheRecord) {
  std::string record = "/home/u/.config/Vorsel Prefs<del>1<del>0<del>";
  for (int b = 0; b < 256; ++b) record += static_cast<char>(b);

  platform::Rc4 writer;
  writer.Init("Wux");
  const std::string stored = writer.Crypt(record);
  EXPECT_NE(stored, record);

  platform::Rc4 reader;
  reader.Init("Wux");
  EXPECT_EQ(reader.Crypt(stored), record);

  platform::Rc4 wrongKey;
  wrongKey.Init("Wuy");
  EXPECT_NE(wrongKey.Crypt(stored), record);
}

TEST(Rc4, RefusesUnusableKeysAndUseBeforeInit) {
  platform::Rc4 cipher;
  EXPECT_THROW(cipher.Crypt("data"), std::logic_error);
  EXPECT_THROW(cipher.Init(""), std::invalid_argument);
  EXPECT_THROW(cipher.Init(std::string(257, 'k')), std::invalid_argument);
  EXPECT_NO_THROW(cipher.Init(std::string(256, 'k')));
  EXPECT_EQ(cipher.Crypt(""), "");
}

}  // namespace
