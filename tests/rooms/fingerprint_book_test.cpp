// Fingerprints compared at the same poll, whichever machine's comes first.

#include "rooms/fingerprint_book.h"

#include <gtest/gtest.h>

namespace brax {
namespace {

TEST(FingerprintBookTest, ADifferenceIsFoundWhicheverSideComesFirst) {
  FingerprintBook book;
  // Theirs ahead of this machine: kept until this machine gets there.
  EXPECT_FALSE(book.theirs("bbbbbbbbbbbb", 512, 0x1111, 300));
  EXPECT_FALSE(book.theirs("cccccccccccc", 512, 0x2222, 300));
  EXPECT_EQ(book.mine(512, 0x1111), "cccccccccccc") << "the one that differs";
  // Theirs behind this machine: compared at once.
  EXPECT_FALSE(book.theirs("bbbbbbbbbbbb", 512, 0x1111, 600));
  EXPECT_TRUE(book.theirs("dddddddddddd", 512, 0x3333, 600));
  // The same everywhere: no difference either way.
  EXPECT_FALSE(book.mine(768, 0x4444));
  EXPECT_FALSE(book.theirs("bbbbbbbbbbbb", 768, 0x4444, 800));
  // A point this machine passed without a fingerprint of its own there cannot be compared.
  EXPECT_FALSE(book.theirs("bbbbbbbbbbbb", 700, 0x5555, 800));
}

TEST(FingerprintBookTest, KeepsAFewDozenPointsPerMachineTheFarthestDroppedFirst) {
  FingerprintBook book;
  // A machine far ahead fills its share with points beyond this one...
  for (std::uint64_t i = 0; i < FingerprintBook::kKept; ++i) {
    EXPECT_FALSE(book.theirs("bbbbbbbbbbbb", 100000 + 256 * i, 0x9999, 0));
  }
  // ...and a nearer one still gets in (the farthest goes), to be compared when this machine is there.
  EXPECT_FALSE(book.theirs("bbbbbbbbbbbb", 256, 0x7777, 0));
  EXPECT_EQ(book.mine(256, 0x8888), "bbbbbbbbbbbb");
  // This machine's own are kept for kKept points too.
  for (std::uint64_t i = 1; i <= FingerprintBook::kKept + 1; ++i) book.mine(256 * (i + 1), 0x1000);
  EXPECT_FALSE(book.theirs("cccccccccccc", 512, 0x2000, 1000000)) << "its own at 512 is gone by now";
  EXPECT_TRUE(book.theirs("cccccccccccc", 256 * (FingerprintBook::kKept + 2), 0x2000, 1000000));
}

}  // namespace
}  // namespace brax
