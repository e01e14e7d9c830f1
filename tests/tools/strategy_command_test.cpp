// The command line of brax_strategy: a wrong one gets a message and exit 2.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

int exitCodeOf(const std::string& args) {
  const std::string command = std::string("'") + BRAX_STRATEGY_TOOL + "' " + args + " >/dev/null 2>&1 </dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StrategyCommand, WrongCommandLinesExitWithTwo) {
  const char* wrong[] = {
      "",                       // no command
      "bogus",                  // no such command
      "figures extra",          // too many arguments
      "--threads 0 figures",    // threads from 1
      "--threads",              // a value missing
      "--seed -3 figures",      // not a whole number
      "--colour figures",       // no such option
      "check",                  // games missing
      "check many",             // not a number
      "ladder 0",               // at least one game
      "write-table out 17",     // 16 or 32 bits
  };
  for (const char* args : wrong) EXPECT_EQ(exitCodeOf(args), 2) << args;
  EXPECT_EQ(exitCodeOf("--help"), 0);
}

}  // namespace
