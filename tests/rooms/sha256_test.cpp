// SHA-256 against the examples of FIPS 180-4 and HMAC-SHA256 against the
// test cases of RFC 4231: the dice of a room stand on these.

#include "rooms/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace brax {
namespace {

// The digest is written as lowercase hex because it is compared as text with what hexOf returns,
// so an uppercase digit here would fail the test.
struct HashCase {
  std::string message;
  const char* digest;
};

TEST(Sha256Test, MatchesTheStandardsExamples) {
  const HashCase cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 448 bits: the padding needs a second block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const HashCase& c : cases) {
    // A failure names the case by its length, since printing the message itself would put a
    // million letters in the log.
    EXPECT_EQ(hexOf(sha256(c.message)), c.digest) << c.message.size() << " bytes";
  }
}

TEST(Sha256Test, GivenInPiecesHashesAsAWhole) {
  const std::string message = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  // The message is 56 bytes long, so cuts at 0 and 56 make the first or the last piece empty. The
  // cut at 55 leaves one byte for the second add: 55 bytes are the most that fit in a 64-byte
  // block with the padding byte and the 8-byte length, so that last byte pushes the padding into a
  // second block.
  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{55}, message.size()}) {
    // A new hash for each cut, because add carries on from the bytes already given.
    Sha256 hash;
    hash.add(message.substr(0, cut));
    hash.add(message.substr(cut));
    EXPECT_EQ(hash.digest(), sha256(message)) << "cut at " << cut;
  }
}

struct HmacCase {
  std::string key;
  std::string data;
  const char* mac;
};

TEST(Sha256Test, HmacMatchesRfc4231) {
  std::string counting;
  // Builds the 25-byte key 0x01, 0x02 and so on up to 0x19.
  for (int i = 1; i <= 25; ++i) counting += static_cast<char>(i);
  const HmacCase cases[] = {
      {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {std::string(20, '\xaa'), std::string(50, '\xdd'),
       "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {counting, std::string(50, '\xcd'), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      // Keys longer than a block are hashed first.
      {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {std::string(131, '\xaa'),
       "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be "
       "hashed before being used by the HMAC algorithm.",
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
  };
  for (const HmacCase& c : cases) EXPECT_EQ(hexOf(hmacSha256(c.key, c.data)), c.mac) << c.data;
}

TEST(Sha256Test, HexReadsBackOnlyWhole64DigitDigests) {
  const Digest d = sha256("abc");
  EXPECT_EQ(digestOfHex(hexOf(d)), d);
  std::string upper = hexOf(d);
  // The cast to unsigned char keeps the argument in the range toupper accepts, as a negative char
  // would be undefined behaviour. A digest starting ba78 becomes BA78.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(digestOfHex(upper), d) << "either case";
  // In order: 63 digits, 65 digits, 64 characters of which the first is no hex digit, and nothing
  // at all. The third has the right length, so only a check of each character can refuse it.
  for (const std::string& bad : {hexOf(d).substr(1), hexOf(d) + "0", "g" + hexOf(d).substr(1), std::string()}) {
    EXPECT_FALSE(digestOfHex(bad)) << bad;
  }
}

}  // namespace
}  // namespace brax
