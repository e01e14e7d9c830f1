// The broker's password: from its file's first line or the environment,
// never in a message.

#include "app/rooms/broker_password.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace brax {
namespace {

TEST(BrokerPasswordTest, TheFilesFirstLineIsThePassword) {
  testing::TempFolder folder;
  struct Case { const char* text; const char* password; };
  const Case cases[] = {{"s3cret\n", "s3cret"}, {"s3cret", "s3cret"}, {"two words\r\nsecond\n", "two words"}};
  for (const Case& c : cases) {
    std::ofstream(folder / "pw", std::ios::binary | std::ios::trunc) << c.text;
    std::string password, error;
    ASSERT_TRUE(brokerPassword(folder / "pw", password, error)) << error;
    EXPECT_EQ(password, c.password);
  }
}

TEST(BrokerPasswordTest, AFileThatGivesNoneSaysSoWithoutThePassword) {
  testing::TempFolder folder;
  std::ofstream(folder / "empty") << "\nhidden-second-line\n";
  std::string password, error;
  EXPECT_FALSE(brokerPassword(folder / "missing", password, error));
  EXPECT_NE(error.find("cannot be read (no such file)"), std::string::npos) << error;
  EXPECT_FALSE(brokerPassword(folder / "empty", password, error));
  EXPECT_NE(error.find("holds no password on its first line"), std::string::npos) << error;
  EXPECT_EQ(error.find("hidden"), std::string::npos) << error;
  EXPECT_FALSE(brokerPassword(folder.path(), password, error)) << "a folder";
}

TEST(BrokerPasswordTest, TheEnvironmentsPasswordIsTakenOutOfTheEnvironment) {
  ::setenv(kRoomPasswordVariable, "from-env", 1);
  std::string password, error;
  ASSERT_TRUE(brokerPassword("", password, error));
  EXPECT_EQ(password, "from-env");
  EXPECT_EQ(std::getenv(kRoomPasswordVariable), nullptr) << "a program started later would inherit it";
  ASSERT_TRUE(brokerPassword("", password, error));
  EXPECT_EQ(password, "");
}

}  // namespace
}  // namespace brax
