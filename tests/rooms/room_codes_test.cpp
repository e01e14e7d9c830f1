// Room codes, machine ids and the room's topics.

#include "rooms/room_codes.h"

#include <gtest/gtest.h>

#include <set>

#include "rooms/room_topics.h"

namespace brax {
namespace {

// Checks the words a room is built from: random codes and ids, the forms in which a person may
// hand over a code, and the topics made from them. A code found in a text is cut down to its bare
// 20 characters, these go into the topics, and a topic is taken apart again to find its machine.
// Reading a code forgives case and dashes, while a topic has to match to the letter.
TEST(RoomCodesTest, NewCodesAreOfTheAlphabetAndDiffer) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string code = newRoomCode();
    EXPECT_TRUE(isRoomWord(code, kRoomCodeLength)) << code;
    EXPECT_TRUE(isRoomWord(newMachineId(), kMachineIdLength));
    EXPECT_TRUE(isRoomWord(newSessionId(), kSessionLength));
    seen.insert(code);
  }
  // With 32 symbols a character carries 5 bits, so 20 characters give the 100 bits; a repeat among
  // 50 codes points to a broken random source.
  EXPECT_EQ(seen.size(), 50u) << "100 random bits do not repeat";
  for (char c : std::string("lo01")) EXPECT_EQ(kRoomAlphabet.find(c), std::string_view::npos) << c;
  EXPECT_EQ(kRoomAlphabet.size(), 32u);
}

TEST(RoomCodesTest, ReadsACodeWithOrWithoutDashesInEitherCaseOrFromALink) {
  const std::string code = "abcdefghijkmnpqrstuv";
  struct ReadCase {
    std::string text;
    bool read;
  };
  const ReadCase cases[] = {
      {code, true},
      {"abcde-fghij-kmnpq-rstuv", true},
      {"  ABCDE-FGHIJ-KMNPQ-RSTUV\n", true},
      {"https://example.org/brax/#room=abcdefghijkmnpqrstuv&broker=wss://b.example.org:8081", true},
      {"https://example.org/brax/#broker=ws://x&room=abcde-fghij-kmnpq-rstuv", true},
      {"abcdefghijkmnpqrstu", false},     // one short
      {"abcdefghijkmnpqrstuvw", false},   // one long
      {"abcdefghijklnpqrstuv", false},    // an l
      {"abcdefghijk0npqrstuv", false},    // a zero
      {"abcde fghij kmnpq rstuv", false}, // blanks inside
      {"#broom=abcdefghijkmnpqrstuv", false},  // not the room field
      {"", false},
      {std::string(1000, 'a'), false},
  };
  for (const ReadCase& c : cases) {
    const std::optional<std::string> read = readRoomCode(c.text);
    EXPECT_EQ(read.has_value(), c.read) << c.text;
    // A text taken by mistake is already reported by the check above, and an empty optional must
    // not be dereferenced.
    if (read && c.read) {
      EXPECT_EQ(*read, code) << c.text;
    }
  }
  EXPECT_EQ(groupedRoomCode(code), "abcde-fghij-kmnpq-rstuv");
}

TEST(RoomTopicsTest, TopicsNameTheRoomAndTheMachine) {
  const std::string code = "abcdefghijkmnpqrstuv";
  const std::string id = "abcdefghijkm";
  EXPECT_EQ(roomTopicOf(code, id), "brax/1/abcdefghijkmnpqrstuv/m/abcdefghijkm");
  EXPECT_EQ(roomTopicFilter(code), "brax/1/abcdefghijkmnpqrstuv/m/+");
  EXPECT_EQ(machineOfTopic(code, roomTopicOf(code, id)), id);
  // Topics that are nearly right give an empty string: the first differs in the code's last letter
  // alone, and the capitals show that case is not folded here.
  for (const std::string& other : {std::string("brax/1/abcdefghijkmnpqrstuw/m/abcdefghijkm"),  // another room
                                  std::string("brax/1/abcdefghijkmnpqrstuv/m/abcdefghijk"),   // short id
                                  std::string("brax/1/abcdefghijkmnpqrstuv/m/abcdefghijkm/x"),
                                  std::string("brax/1/abcdefghijkmnpqrstuv/m/ABCDEFGHIJKM"),
                                  std::string("brax/1/abcdefghijkmnpqrstuv/m/"), std::string("brax/2/x")}) {
    EXPECT_EQ(machineOfTopic(code, other), "") << other;
  }
}

}  // namespace
}  // namespace brax
