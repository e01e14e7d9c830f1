// Every line kind written as script lines, and read back by the script
// reader as what was written.

#include "platform/script_language/script_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/script_language/script_reader.h"

namespace brax {
namespace {

// Checks the script writer by a round trip: input edges become script text, the text is compared
// with the exact expected characters, and parseScript turns it back into steps that must match the
// edges. The first test takes single commands through scriptCommand in both spellings of the left
// button. The second joins the output of the line functions into one script, which adds the
// positions, times and header values.
TEST(ScriptWriterTest, EachInputIsWrittenAsTheReaderReadsIt) {
  struct Case {
    InputEdge edge;
    const char* omitted;
    const char* named;
    ScriptStep::Kind kind;
  };
  // The key of the Up case is built with an explicit length of 2, because its first byte is zero
  // and a plain C string would end there.
  const Case cases[] = {
      {InputEdge::keyPress("r"), "key r", "key r", ScriptStep::Kind::key},
      {InputEdge::keyPress("\x1b"), "key Esc", "key Esc", ScriptStep::Kind::key},
      {InputEdge::keyPress(std::string("\0\x48", 2)), "key Up", "key Up", ScriptStep::Kind::key},
      {InputEdge::moveTo(10, 349), "move 10 349", "move 10 349", ScriptStep::Kind::move},
      {InputEdge::press(kLeftButton), "down", "down left", ScriptStep::Kind::press},
      {InputEdge::release(kRightButton), "up right", "up right", ScriptStep::Kind::release},
      {InputEdge::touch(kMiddleButton), "touch middle", "touch middle", ScriptStep::Kind::touch},
      {InputEdge::touch(kLeftButton), "touch", "touch left", ScriptStep::Kind::touch},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scriptCommand(c.edge, LeftButtonWord::omitted), c.omitted);
    EXPECT_EQ(scriptCommand(c.edge, LeftButtonWord::named), c.named);
    // Both spellings must read back as the same step, so a bare "down" has to give the left button
    // just as "down left" does.
    for (const char* line : {c.omitted, c.named}) {
      Script script;
      std::string error;
      ASSERT_TRUE(parseScript(std::string(line) + "\n", "t", script, error)) << error;
      ASSERT_EQ(script.steps.size(), 1u) << line;
      const ScriptStep& step = script.steps[0];
      EXPECT_EQ(step.kind, c.kind) << line;
      EXPECT_EQ(step.key(), c.edge.kind == InputEdge::Kind::key ? c.edge.key : "") << line;
      EXPECT_EQ(step.x, c.edge.x) << line;
      EXPECT_EQ(step.y, c.edge.y) << line;
      // Keys and moves must read back with button 0, whatever the edge itself holds.
      EXPECT_EQ(step.button, c.edge.kind == InputEdge::Kind::key || c.edge.kind == InputEdge::Kind::move ? 0 : c.edge.button)
          << line;
    }
  }
}

TEST(ScriptWriterTest, EveryLineKindIsWrittenAsTheReaderReadsIt) {
  // No separators are added here, so each function has to end its own line. The flag picks "after"
  // over "at", and a time of -1 leaves out the "@" part.
  const std::string text = commentLine("made here") + recordingLine(1, "2.5") + seedLine(18446744073709551615ULL) +
                           inputLine(12, false, 3400, InputEdge::keyPress(" ")) +
                           inputLine(12, false, -1, InputEdge::moveTo(5, 6)) +
                           inputLine(12, true, 3500, InputEdge::press(kRightButton)) + checkLine(13, 0xc0ffee) +
                           waitLine(250) + inputCommandLine(InputEdge::release(kLeftButton), LeftButtonWord::named);
  EXPECT_EQ(text,
            "# made here\n"
            "recording 1 2.5\n"
            "seed 18446744073709551615\n"
            "at 12@3400 key Space\n"
            "at 12 move 5 6\n"
            "after 12@3500 down right\n"
            "at 13 check 00c0ffee\n"
            "wait 250\n"
            "up left\n");
  Script script;
  std::string error;
  ASSERT_TRUE(parseScript(text, "t", script, error)) << error;
  ASSERT_TRUE(script.recording.has_value());
  EXPECT_EQ(script.recording->format, 1);
  EXPECT_EQ(script.recording->version, "2.5");
  EXPECT_EQ(script.seed, 18446744073709551615ULL);
  // Nine lines give five steps: the comment, recording and seed lines make none, and the wait
  // becomes afterMs of the release that follows it.
  ASSERT_EQ(script.steps.size(), 5u);
  EXPECT_EQ(script.steps[0].key(), " ");
  EXPECT_EQ(script.steps[0].playedAtMs, 3400.0);
  EXPECT_FALSE(script.steps[1].playedAtMs.has_value());
  EXPECT_TRUE(script.steps[2].betweenPolls);
  EXPECT_EQ(script.steps[2].button, kRightButton);
  EXPECT_EQ(script.steps[3].kind, ScriptStep::Kind::check);
  EXPECT_EQ(script.steps[3].check, 0xc0ffeeu);
  EXPECT_EQ(script.steps[4].afterMs, 250.0);
  EXPECT_EQ(script.steps[4].kind, ScriptStep::Kind::release);
}

}  // namespace
}  // namespace brax
