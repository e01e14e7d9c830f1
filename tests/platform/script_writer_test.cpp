// Input written as script lines, and read back by the script reader as the
// same input.

#include "platform/script/script_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/script/script_reader.h"

namespace brax {
namespace {

// Checks script writing and reading against each other in one table-driven test. Each input edge
// is turned into a command line twice, once per way of treating the left button's word, and
// compared with the expected text. Both texts then go through the parser, and the resulting step
// must carry the same key, position and button as the edge.
TEST(ScriptWriterTest, EachInputIsWrittenAsTheReaderReadsIt) {
  struct Case {
    InputEdge edge;
    // The two texts differ just for the left button: "down" against "down left". A right or middle
    // button keeps its word in both.
    const char* omitted;
    const char* named;
    ScriptStep::Kind kind;
  };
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
    for (const char* line : {c.omitted, c.named}) {
      Script script;
      std::string error;
      ASSERT_TRUE(parseScript(std::string(line) + "\n", "t", script, error)) << error;
      // Stops here on a wrong count, since steps[0] below needs a step to exist.
      ASSERT_EQ(script.steps.size(), 1u) << line;
      const ScriptStep& step = script.steps[0];
      EXPECT_EQ(step.kind, c.kind) << line;
      EXPECT_EQ(step.key, c.edge.kind == InputEdge::Kind::key ? c.edge.key : "") << line;
      EXPECT_EQ(step.x, c.edge.x) << line;
      EXPECT_EQ(step.y, c.edge.y) << line;
      // Key and move steps must carry button 0, so the edge's own button is compared just for
      // press, release and touch.
      EXPECT_EQ(step.button, c.edge.kind == InputEdge::Kind::key || c.edge.kind == InputEdge::Kind::move ? 0 : c.edge.button)
          << line;
    }
  }
}

}  // namespace
}  // namespace brax
