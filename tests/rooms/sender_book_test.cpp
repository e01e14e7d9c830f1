// The book of senders' sessions that tells fresh messages from replayed ones.

#include "rooms/sender_book.h"

#include <gtest/gtest.h>

namespace brax {
namespace {

using Verdict = SenderBook::Verdict;

TEST(SenderBookTest, ASessionStartsWithAHelloAndItsCountersOnlyGoUp) {
  SenderBook book;
  struct Step {
    const char* sender;
    const char* session;
    std::uint64_t counter;
    bool hello;
    Verdict verdict;
  };
  const Step steps[] = {
      {"aaaaaaaaaaaa", "sesameaa", 2, false, Verdict::outOfOrder},  // before its hello
      {"aaaaaaaaaaaa", "sesameaa", 1, true, Verdict::fresh},
      {"aaaaaaaaaaaa", "sesameaa", 2, false, Verdict::fresh},
      {"aaaaaaaaaaaa", "sesameaa", 2, false, Verdict::replayed},  // the same counter again
      {"aaaaaaaaaaaa", "sesameaa", 1, false, Verdict::replayed},  // an older one
      {"aaaaaaaaaaaa", "sesameaa", 9, false, Verdict::fresh},     // a gap is taken: a message may be lost
      {"aaaaaaaaaaaa", "sesamebb", 3, false, Verdict::outOfOrder},  // a new session without its hello
      {"aaaaaaaaaaaa", "sesamebb", 1, true, Verdict::fresh},        // rejoined: sesameaa has ended
      {"aaaaaaaaaaaa", "sesameaa", 10, false, Verdict::replayed},
      {"aaaaaaaaaaaa", "sesameaa", 11, true, Verdict::replayed},  // even its hello
      {"bbbbbbbbbbbb", "sesameaa", 1, true, Verdict::fresh},      // sessions are per sender
  };
  for (const Step& s : steps) {
    EXPECT_EQ(book.admit(s.sender, s.session, s.counter, s.hello), s.verdict)
        << s.sender << " " << s.session << " " << s.counter;
  }
  EXPECT_EQ(book.currentSession("aaaaaaaaaaaa"), "sesamebb");
}

TEST(SenderBookTest, LearnsSessionsFromAWelcomeWithTheirLastCounters) {
  SenderBook book;
  book.learn("aaaaaaaaaaaa", "sesameaa", 5);
  EXPECT_EQ(book.admit("aaaaaaaaaaaa", "sesameaa", 5, false), Verdict::replayed);
  EXPECT_EQ(book.admit("aaaaaaaaaaaa", "sesameaa", 6, false), Verdict::fresh);
  book.learn("aaaaaaaaaaaa", "sesameaa", 3);  // older news changes nothing
  EXPECT_EQ(book.admit("aaaaaaaaaaaa", "sesameaa", 6, false), Verdict::replayed);
  EXPECT_EQ(book.admit("aaaaaaaaaaaa", "sesamebb", 1, true), Verdict::fresh);
  book.learn("aaaaaaaaaaaa", "sesameaa", 100);  // an ended session is not brought back
  EXPECT_EQ(book.currentSession("aaaaaaaaaaaa"), "sesamebb");
  EXPECT_EQ(book.known().at("aaaaaaaaaaaa").lastCounter, 1u);
}

TEST(SenderBookTest, KeepsABoundedNumberOfSenders) {
  SenderBook book;
  for (std::size_t i = 0; i < SenderBook::kMaxSenders; ++i) {
    EXPECT_EQ(book.admit("sender" + std::to_string(i), "sesameaa", 1, true), Verdict::fresh);
  }
  EXPECT_EQ(book.admit("one more", "sesameaa", 1, true), Verdict::tooManySenders);
}

}  // namespace
}  // namespace brax
