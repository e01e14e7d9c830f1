/*
 * Checks the byte format of a stored table: encoding and decoding must agree to within one
 * quantum, the checksum must match a published value, and damaged input must be refused with a
 * fitting reason. One synthetic table serves both the round trip and the damage cases, so no game
 * has to be solved.
 */
#include "strategy/table_file.h"

#include <gtest/gtest.h>

#include <cstring>

namespace brax::strategy {
namespace {

TwoPlayerTable smoothTable() {
  TwoPlayerTable table(2000);
  for (int a = 0; a < 2000; a += 50) {
    // Values stay between about 0.11 and 0.89, with a small ripple so that neighbours do not lie
    // on a straight line: a = 50, b = 100 gives 0.5 + 0.01 + 0.0002. The exact ends 0 and 1 are
    // set afterwards.
    for (int b = 0; b < 2000; b += 50) table.setChance(a, b, 0.5 + (b - a) / 5000.0 + (a * b % 7) * 1e-4);
  }
  table.setChance(0, 0, 0.0);
  table.setChance(1950, 1950, 1.0);
  return table;
}

TEST(TableFile, RoundTripKeepsTheChancesToTheQuantum) {
  const TwoPlayerTable table = smoothTable();
  for (int bits : {16, 32}) {
    const auto decoded = decodeTable(encodeTable(table, bits));
    ASSERT_TRUE(decoded.has_value()) << bits;
    EXPECT_EQ(decoded->finishingScore(), 2000);
    // The 64-bit one is needed because a 32-bit value cannot be shifted by 32.
    const double quantum = 1.0 / static_cast<double>((std::uint64_t{1} << bits) - 1);
    for (std::size_t i = 0; i < table.values().size(); ++i) EXPECT_NEAR(decoded->values()[i], table.values()[i], quantum) << i;
  }
}

TEST(TableFile, KnownCrc) {
  const char* text = "123456789";
  EXPECT_EQ(crc32(reinterpret_cast<const std::uint8_t*>(text), 9), 0xCBF43926u);
}

TEST(TableFile, DamagedFilesAreRefused) {
  const std::vector<std::uint8_t> good = encodeTable(smoothTable(), 16);
  struct Damage {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  std::vector<std::uint8_t> flipped = good;
  flipped[good.size() / 2] ^= 0x10;
  std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  std::vector<std::uint8_t> foreign = good;
  std::memcpy(foreign.data(), "PNGFILE!", 8);
  const Damage damages[] = {
      {"a flipped bit", flipped, "checksum"},
      {"half the file", cut, "checksum"},
      {"another file", foreign, "not a BRAX"},
      {"nothing", {}, "not a BRAX"},
  };
  for (const Damage& d : damages) {
    std::string error;
    EXPECT_FALSE(decodeTable(d.bytes, &error).has_value()) << d.what;
    EXPECT_NE(error.find(d.reason), std::string::npos) << d.what << ": " << error;
  }
}

}  // namespace
}  // namespace brax::strategy
