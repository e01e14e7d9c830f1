#pragma once
// The whole scripted game of tests/e2e/narrated_game.brax (three players,
// busts, two straights, hot dice, the QUIT question, the final round, a tie),
// run in the script host while a watcher follows it at every poll. For the
// tests of what follows the game from outside: the narrator, the screen view.

#include <gtest/gtest.h>

#include <string>

#include "game/main_flow.h"
#include "platform/poll_watch.h"
#include "platform/script/script_host.h"
#include "platform/script_language/script_reader.h"

namespace brax::testing {

/// Runs the game to its end with `watcher` watching; fails the test when the
/// script cannot be read or the run does not end with exit code 0.
inline void runNarratedGame(PollWatcher& watcher) {
  Script script;
  std::string error;
  ASSERT_TRUE(readScript(std::string(BRAX_SOURCE_DIR) + "/tests/e2e/narrated_game.brax", script, error)) << error;
  ScriptHost scripted(std::move(script), ScriptSettings{});
  const ScopedPollWatch watch(watcher);
  EXPECT_EQ(scripted.run([] { runProgram(); }), 0) << scripted.failure();
}

}  // namespace brax::testing
