// The script language: every command, the key names, and every way a line or
// a file can be wrong.

#include "platform/script_language/script_reader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "support/temp_folder.h"

namespace brax {
namespace {

// EXPECT is used because ASSERT returns without a value and so only compiles in a void function.
// After a failed parse the caller goes on with whatever the script holds, which is why many tests
// assert the number of steps before they index them.
Script parsed(const std::string& text) {
  Script script;
  std::string error;
  EXPECT_TRUE(parseScript(text, "t.script", script, error)) << error;
  return script;
}

TEST(ScriptReaderTest, EveryCommandBecomesItsSteps) {
  const Script script = parsed(
      "# a comment\n"
      "\n"
      "key r\n"
      "  key   Enter  \n"
      "move 639 349\n"
      "down\n"
      "up right\n"
      "down middle\n"
      "random 0 0.5 0.999\n"
      "shot out/a b.png\n"
      "state s.json\n");
  using K = ScriptStep::Kind;
  struct Expected { K kind; int line; };
  const Expected expected[] = {{K::key, 3},    {K::key, 4},    {K::move, 5},  {K::press, 6},
                               {K::release, 7}, {K::press, 8}, {K::random, 9}, {K::shot, 10}, {K::state, 11}};
  // The loop and the checks after it index the steps, so a wrong count has to end the test here.
  ASSERT_EQ(script.steps.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(script.steps[i].kind, expected[i].kind) << "step " << i;
    EXPECT_EQ(script.steps[i].line, expected[i].line) << "step " << i;
    EXPECT_FALSE(script.steps[i].afterMs.has_value()) << "step " << i;
  }
  EXPECT_EQ(script.steps[0].key(), "r");
  EXPECT_EQ(script.steps[1].key(), "\r");
  EXPECT_EQ(script.steps[2].x, 639);
  EXPECT_EQ(script.steps[2].y, 349);
  EXPECT_EQ(script.steps[3].button, kLeftButton);
  EXPECT_EQ(script.steps[4].button, kRightButton);
  EXPECT_EQ(script.steps[5].button, kMiddleButton);
  EXPECT_EQ(script.valuesOf(script.steps[6]), (std::vector<double>{0, 0.5, 0.999}));
  EXPECT_EQ(script.pathOf(script.steps[7]), "out/a b.png");
  EXPECT_EQ(script.pathOf(script.steps[8]), "s.json");
  EXPECT_FALSE(script.finalWaitMs.has_value());
}

TEST(ScriptReaderTest, TypeGivesOneKeyPerCharacterSpacesIncluded) {
  // The text starts after the one space that follows the command and runs to the end of the line.
  // The blank before the line end is therefore typed too: A, l, space, B, space make five keys.
  const Script script = parsed("type Al B \n");
  std::string keys;
  for (const ScriptStep& step : script.steps) {
    EXPECT_EQ(step.kind, ScriptStep::Kind::key);
    EXPECT_EQ(step.line, 1);
    keys += step.key();
  }
  EXPECT_EQ(keys, "Al B ");
}

TEST(ScriptReaderTest, ClickIsAPressAndAReleaseFiftyMillisecondsLater) {
  const Script script = parsed("click 10 20\nclick 30 40 right\n");
  ASSERT_EQ(script.steps.size(), 4u);
  // Each click gives two steps, so the second click starts at index 2. The pointer's move is part
  // of the press, through moveFirst with x and y, and is not a step of its own.
  const ScriptStep& press = script.steps[2];
  EXPECT_EQ(press.kind, ScriptStep::Kind::press);
  EXPECT_TRUE(press.moveFirst);
  EXPECT_EQ(press.x, 30);
  EXPECT_EQ(press.y, 40);
  EXPECT_EQ(press.button, kRightButton);
  EXPECT_FALSE(press.afterMs.has_value());
  const ScriptStep& release = script.steps[3];
  EXPECT_EQ(release.kind, ScriptStep::Kind::release);
  EXPECT_EQ(release.button, kRightButton);
  EXPECT_EQ(release.afterMs, kClickHoldMs);
  EXPECT_EQ(script.steps[0].button, kLeftButton);
}

TEST(ScriptReaderTest, WaitsTimeTheStepAfterThemAndAddUp) {
  // A wait makes no step; its time goes to the next step made. The five steps are a, b, the shot,
  // c and d: 100 goes to a, 0 to the shot, 5 + 7 = 12 to c, and 3000 has no step after it and
  // becomes the final wait.
  const Script script = parsed("wait 100\nkey a\nkey b\nwait 0\nshot x.png\nwait 5\nwait 7\ntype cd\nwait 3000\n");
  ASSERT_EQ(script.steps.size(), 5u);
  EXPECT_EQ(script.steps[0].afterMs, 100.0);
  EXPECT_FALSE(script.steps[1].afterMs.has_value());
  // A time of 0 differs from no time at all, so afterMs must be tested for presence and not for
  // being nonzero.
  EXPECT_EQ(script.steps[2].afterMs, 0.0) << "wait 0 still runs the step on time, settled or not";
  EXPECT_EQ(script.steps[3].afterMs, 12.0);
  EXPECT_FALSE(script.steps[4].afterMs.has_value()) << "only the first key of a type is timed";
  EXPECT_EQ(script.finalWaitMs, 3000.0);
}

TEST(ScriptReaderTest, EmptyScriptsHaveNoSteps) {
  // The byte order mark has to be skipped before the line is looked at; otherwise the line would
  // not begin with # and would be taken for a command.
  for (const char* text : {"", "\n\n", "# only a comment\n", "   \t \n# x\n", "\xEF\xBB\xBF# with a BOM\n"}) {
    const Script script = parsed(text);
    EXPECT_TRUE(script.steps.empty()) << text;
  }
}

TEST(ScriptReaderTest, ButtonNamesAreInAnyCaseAsKeyNamesAre) {
  const Script script = parsed("down Left\nup RIGHT\nclick 1 2 Middle\n");
  ASSERT_EQ(script.steps.size(), 4u);
  EXPECT_EQ(script.steps[0].button, kLeftButton);
  EXPECT_EQ(script.steps[1].button, kRightButton);
  EXPECT_EQ(script.steps[2].button, kMiddleButton);
}

TEST(ScriptReaderTest, ValuesNearTheEndsOfTheRandomRangeAreTaken) {
  // The first value is the largest double below 1. The other two are subnormal, and 4.9e-324 is
  // the smallest double above 0. strtod may report a range error for such values although they can
  // be held, so that error alone is no reason to refuse one.
  const Script script = parsed("random 0.9999999999999999 1e-310 4.9e-324\n");
  ASSERT_EQ(script.steps.size(), 1u);
  EXPECT_EQ(script.valuesOf(script.steps[0]), (std::vector<double>{0.9999999999999999, 1e-310, 4.9e-324}));
}

// A room's saved game queues each throw's values at the poll of the throw.
TEST(ScriptReaderTest, RandomValuesCanBeTiedToAPoll) {
  // The step of `after 7` may follow that of `at 7`: both have poll 7, and betweenPolls tells them
  // apart.
  const Script script = parsed("at 5 key a\nat 7 random 0.25 0.5\nafter 7 random 0.75\n");
  ASSERT_EQ(script.steps.size(), 3u);
  EXPECT_EQ(script.steps[1].kind, ScriptStep::Kind::random);
  EXPECT_EQ(script.steps[1].atPoll, 7u);
  EXPECT_FALSE(script.steps[1].betweenPolls);
  EXPECT_EQ(script.valuesOf(script.steps[1]), (std::vector<double>{0.25, 0.5}));
  EXPECT_TRUE(script.steps[2].betweenPolls);
}

TEST(ScriptReaderTest, LineEndsOfEitherKindAndALastLineWithoutOne) {
  // A CR left on the line would end up in its last value, and `move 1 2` would fail because "2\r"
  // is not a whole number. The last line has to be read although no line end closes it.
  const Script script = parsed("key a\r\nmove 1 2\r\nkey b");
  ASSERT_EQ(script.steps.size(), 3u);
  EXPECT_EQ(script.steps[0].key(), "a");
  EXPECT_EQ(script.steps[1].y, 2);
  EXPECT_EQ(script.steps[2].key(), "b");
}

TEST(ScriptReaderTest, EveryKindOfBadLineNamesItsLine) {
  struct Case { std::string line; std::string says; };
  // Command names are matched in their exact case, unlike key and button names. Numbers too long
  // for an integer must be reported as out of range and not wrap round. For `random` both the text
  // and the held value count: 0.99999999999999999 is below 1 as written but rounds to 1, and
  // 1e-400 is not 0 but would be held as 0, so both are refused. The `recording` line with two
  // values is well formed and fails only because the loop puts `key a` before it.
  const Case cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"Key r", "unknown command 'Key'"},
      {"key", "key: missing value"},
      {"key a b", "key: unexpected 'b'"},
      {"key Escape", "key: unknown key 'Escape'"},
      {"key F13", "unknown key 'F13'"},
      {"key \xc3\xa9", "unknown key"},
      {"type", "type: missing text"},
      {"type caf\xc3\xa9", "type: cannot type '\xc3\xa9' (U+00E9) (printable ASCII"},
      {"type \xf0\x9f\x8e\xb2!", "type: cannot type '\xf0\x9f\x8e\xb2' (U+1F3B2)"},
      {"type a\tb", "type: cannot type U+0009 ("},
      {"type a\x7f", "type: cannot type U+007F ("},
      {"move", "move: missing value"},
      {"move 1", "move: missing value"},
      {"move 1 2 3", "move: unexpected '3'"},
      {"move x 2", "X 'x' is not a whole number"},
      {"move 1.5 2", "X '1.5' is not a whole number"},
      {"move +1 2", "X '+1' is not a whole number"},
      {"move 640 0", "X 640 is outside 0..639"},
      {"move -1 0", "X -1 is outside 0..639"},
      {"move 0 350", "Y 350 is outside 0..349"},
      {"move 0 99999999999999999999999", "is outside 0..349"},
      {"down left right", "down: unexpected 'right'"},
      {"up both", "up: unknown button 'both'"},
      {"down lift", "down: unknown button 'lift' (left, right or middle)"},
      {"click 1", "click: missing value"},
      {"click 1 2 left 4", "click: unexpected '4'"},
      {"click 700 2", "X 700 is outside"},
      {"click 1 2 top", "unknown button 'top'"},
      {"wait", "wait: missing value"},
      {"wait 1 2", "wait: unexpected '2'"},
      {"wait -1", "MS -1 is outside 0..3600000"},
      {"wait 3600001", "MS 3600001 is outside"},
      {"wait 1e3", "MS '1e3' is not a whole number"},
      {"random", "random: missing value"},
      {"random 1", "random: 1 is outside 0 <= V < 1"},
      {"random 0.5 -0.1", "random: -0.1 is outside"},
      {"random nan", "random: 'nan' is not a number"},
      {"random inf", "'inf' is not a number"},
      {"random 0.5x", "'0.5x' is not a number"},
      {"random 1e400", "random: 1e400 is outside 0 <= V < 1"},
      {"random 1e-400", "random: 1e-400 is too close to 0 to be held"},
      {"random -1e-400", "random: -1e-400 is too close to 0"},
      {"random 0.99999999999999999", "random: 0.99999999999999999 rounds to 1, outside 0 <= V < 1"},
      {"random .99999999999999999", "random: .99999999999999999 rounds to 1"},
      {"random 1.0", "random: 1.0 is outside 0 <= V < 1"},
      {"shot", "shot: missing file name"},
      {"state   ", "state: missing file name"},
      {"seed", "seed: missing value"},
      {"seed -3", "seed: '-3' is not a whole number"},
      {"seed 18446744073709551616", "is not a whole number from 0 to 18446744073709551615"},
      {"recording 1", "recording: missing value"},
      {"recording 1 1.0", "recording: must come before the first step"},
      {"at", "at: missing value"},
      {"at 5", "at: missing value"},
      {"at x key r", "POLL 'x' is not a whole number"},
      {"at 5@ key r", "MS '' is not a whole number"},
      {"at 5@-1 key r", "MS -1 is outside"},
      {"at 100000001 key r", "POLL 100000001 is outside 0..100000000"},
      {"at 100000000000 key r", "POLL 100000000000 is outside 0..100000000"},
      {"at 5 type ab", "at: 'type' cannot be tied to a poll"},
      {"at 5 click 1 2", "'click' cannot be tied"},
      {"at 5 key", "key: missing value"},
      {"at 5 move 1", "move: missing value"},
      {"at 5 check 12", "check: '12' is not 8 hex digits"},
      {"at 5 check 1234567g", "not 8 hex digits"},
      {"after 5 check 12345678", "after: 'check' cannot be tied"},
      {"at 0 key 0x0100", "unknown key '0x0100'"},
  };
  for (const Case& c : cases) {
    Script script;
    std::string error;
    // The bad line comes third, after a good line and a comment, so the number is checked.
    EXPECT_FALSE(parseScript("key a\n# fine\n" + c.line + "\nkey b\n", "t.script", script, error)) << c.line;
    // rfind with position 0 can match only at the start of the text, so this tests a prefix. The
    // file name and line number have to open the message.
    EXPECT_EQ(error.rfind("t.script:3: ", 0), 0u) << c.line << " -> " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  }
}

TEST(ScriptReaderTest, RecordingLinesTieInputToPolls) {
  // The seed is the largest unsigned 64-bit number, so it has to be read without passing through a
  // signed or floating type. The last line is tied to no poll, which is allowed after tied ones.
  const Script script = parsed(
      "recording 1 2.5\n"
      "seed 18446744073709551615\n"
      "at 12@3400 key Space\n"
      "at 12 move 5 6\n"
      "after 12@3500 down right\n"
      "at 13 up right\n"
      "at 13 check 00c0ffee\n"
      "at 14 key 0x000f\n"
      "after 14 touch middle\n"
      "shot end.png\n");
  ASSERT_TRUE(script.recording.has_value());
  EXPECT_EQ(script.recording->format, 1);
  EXPECT_EQ(script.recording->version, "2.5");
  EXPECT_EQ(script.seed, 18446744073709551615ULL);
  using K = ScriptStep::Kind;
  // The played-at time belongs to the line that gives it: `at 12 move` has none although the line
  // before it has 3400.
  struct Expected { K kind; std::uint64_t poll; bool between; std::optional<double> playedAt; };
  const Expected expected[] = {{K::key, 12, false, 3400.0}, {K::move, 12, false, std::nullopt},
                               {K::press, 12, true, 3500.0}, {K::release, 13, false, std::nullopt},
                               {K::check, 13, false, std::nullopt}, {K::key, 14, false, std::nullopt},
                               {K::touch, 14, true, std::nullopt}};
  // The extra step is the untied shot at the end, which is checked on its own below.
  ASSERT_EQ(script.steps.size(), std::size(expected) + 1);
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(script.steps[i].kind, expected[i].kind) << i;
    EXPECT_EQ(script.steps[i].atPoll, expected[i].poll) << i;
    EXPECT_EQ(script.steps[i].betweenPolls, expected[i].between) << i;
    EXPECT_EQ(script.steps[i].playedAtMs, expected[i].playedAt) << i;
  }
  EXPECT_EQ(script.steps[0].key(), " ");
  EXPECT_EQ(script.steps[2].button, kRightButton);
  // The eight digits are hexadecimal, so the leading zeros of 00c0ffee do not change the value.
  EXPECT_EQ(script.steps[4].check, 0xc0ffeeu);
  // 0x000f is the form nameForKey writes for a key that has no name of its own, so such a key in a
  // recording can be read back.
  EXPECT_EQ(script.steps[5].key(), extendedKey(0x0f));
  EXPECT_EQ(script.steps[6].button, kMiddleButton);
  EXPECT_FALSE(script.steps[7].atPoll.has_value()) << "a plain step after them runs once settled";
}

TEST(ScriptReaderTest, PollsOnlyGoForwardAndAreNotTimedByWait) {
  struct Case { std::string text; std::string says; };
  // Within one poll `at` comes before `after`. Going from `after 5` to `at 5` is therefore a step
  // back, just as going from poll 5 to poll 4 is.
  const Case cases[] = {
      {"at 5 key a\nat 4 key b\n", "t.script:2: at 4: comes before the poll of an earlier line"},
      {"after 5 key a\nat 5 key b\n", "t.script:2: at 5: comes before"},
      {"wait 10\nat 5 key a\n", "t.script:2: a wait cannot come before a step tied to a poll"},
      {"seed 1\nseed 2\n", "t.script:2: seed: the seed was already fixed on line 1"},
      {"recording 1 a\nrecording 1 a\n", "t.script:2: recording: given twice"},
  };
  for (const Case& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(parseScript(c.text, "t.script", script, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
  }
  // Repeating a position is allowed. The order here is at 5, after 5, after 5, at 6, at 6, which
  // does not go back anywhere.
  EXPECT_TRUE(parsed("at 5 key a\nafter 5 key b\nafter 5 key c\nat 6 key d\nat 6 key e\n").steps.size() == 5);
}

TEST(ScriptReaderTest, APollFurtherThanTheRecordingsOwnPlayCanReachIsRefused) {
  // A million polls without any time played, and a thousand more for every ms
  // of the latest played-at time up to the line.
  struct Case { std::string text; std::string says; };
  // In the second case 1000 ms give 1000000 + 1000 * 1000 = 2000000, so poll 2000001 is one too
  // far. In the third the line between has no time and the last repeats 1000, so the reach stays
  // the same. In the last the time would allow far more, but the fixed top of 100000000 applies,
  // and the message is the one for a number out of range.
  const Case cases[] = {
      {"at 1000001 key r\n", "t.script:1: at 1000001: a poll this recording cannot reach (after 0 ms of play it "
                             "can be at poll 1000000 at most)"},
      {"at 5@1000 key a\nafter 2000001 up\n", "t.script:2: after 2000001: a poll this recording cannot reach "
                                              "(after 1000 ms of play it can be at poll 2000000 at most)"},
      {"at 5@1000 key a\nat 6 check 00000000\nat 2000001@1000 key b\n", "t.script:3: at 2000001:"},
      {"at 5@99999999 key a\nat 100000001 key b\n", "t.script:2: at: POLL 100000001 is outside 0..100000000"},
  };
  for (const Case& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(parseScript(c.text, "t.script", script, error)) << c.text;
    EXPECT_EQ(error.rfind(c.says, 0), 0u) << c.text << " -> " << error;
  }
  // Up to the reach, and a line without a time keeps the latest one before it.
  EXPECT_EQ(parsed("at 1000000 key a\n").steps.size(), 1u);
  // The reach itself is still allowed: the second line has no time, so the 1000 ms of the first
  // count, and 2000000 is exactly the limit.
  EXPECT_EQ(parsed("at 5@1000 key a\nat 2000000 check 00000000\n").steps.size(), 2u);
  EXPECT_EQ(parsed("at 5@99999999 key a\nat 100000000 key b\n").steps.size(), 2u);
  EXPECT_EQ(pollsWithinReach(0), kPollsWithoutPlayedTime);
  // Ten years are 315360000000 ms, which does not fit in 32 bits, so the LL makes the product 64
  // bits wide from its first factor. The result is held at kMaxPoll.
  EXPECT_EQ(pollsWithinReach(10LL * 365 * 24 * 3600 * 1000), kMaxPoll) << "the largest @MS cannot overflow it";
}

TEST(ScriptReaderTest, MessagesShowControlCharactersOfTheLineEscaped) {
  // ESC ]0;...BEL retitles a terminal, ESC [2J clears it: a message that
  // quotes the line shows them as \xNN instead.
  struct Case { std::string line; std::string says; };
  // The literal in the `down` case is split in two because a \x escape takes in as many hex digits
  // as follow it, and the 2 would become part of the byte.
  const Case cases[] = {
      {"\x1b]0;owned\x07\x1b[2J", "unknown command '\\x1b]0;owned\\x07\\x1b[2J'"},
      {"key \x1b[2J", "key: unknown key '\\x1b[2J'"},
      {"move 1 \x1b[2J", "Y '\\x1b[2J' is not a whole number"},
      {"random 0.5\x1b", "random: '0.5\\x1b' is not a number"},
      {"down \xc2\x9b" "2J", "unknown button '\\xc2\\x9b2J'"},  // U+009B: CSI in some terminals
      {"key caf\xc3\xa9", "unknown key 'caf\xc3\xa9'"},       // printable UTF-8 is shown as it is
  };
  for (const Case& c : cases) {
    Script script;
    std::string error;
    // The file name holds an escape sequence as well, because it opens the message and needs the
    // same treatment as the quoted line.
    EXPECT_FALSE(parseScript(c.line + "\n", "t\x1b[2J.script", script, error)) << c.line;
    EXPECT_EQ(error.rfind("t\\x1b[2J.script:1: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
    // The cast is needed where char is signed: the bytes of a printable é would be negative, count
    // as below 0x20 and fail the check.
    for (char ch : error) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) << error;
  }
}

TEST(ScriptReaderTest, AStepIsSmallAndCarriesItsFileNameOrValuesBesideIt) {
  // A recording has a step for nearly every line: a 32 MiB one of short lines
  // has four million (776 MB of memory at 176 bytes a step).
  EXPECT_LE(sizeof(ScriptStep), 80u);
  // Steps with names and steps with values alternate, so a step that found its neighbour's entry,
  // or a list that ran on into the next one, would show.
  const Script script = parsed("shot a.png\nrandom 0.5 0.25\nstate b.json\nrandom 0\n");
  EXPECT_EQ(script.pathOf(script.steps[0]), "a.png");
  EXPECT_EQ(script.valuesOf(script.steps[1]), (std::vector<double>{0.5, 0.25}));
  EXPECT_EQ(script.pathOf(script.steps[2]), "b.json");
  EXPECT_EQ(script.valuesOf(script.steps[3]), (std::vector<double>{0}));
}

TEST(ScriptReaderTest, WaitsInARowMayNotPassTheLimitTogether) {
  Script script;
  std::string error;
  // Each line is within the limit by itself, as 3600000 is the longest single wait. Only the sum,
  // 3600001, passes it, so the error belongs to the second line.
  EXPECT_FALSE(parseScript("wait 3600000\nwait 1\n", "t", script, error));
  EXPECT_EQ(error.rfind("t:2: wait: waits in a row add up", 0), 0u) << error;
}

TEST(ScriptReaderTest, BadTextIsRefusedWithItsLine) {
  struct Case { std::string text; std::string says; };
  // The NUL case gives its length because a string made from the bare literal would end at the NUL
  // and not contain it. The UTF-8 cases stand in comments to show that the text is checked there
  // too: a / in two bytes, the surrogate U+D800, U+110000 just past the last code point, and a
  // three-byte character without its last byte.
  const Case cases[] = {
      {std::string("key a\nke\0y b\n", 12), "t:2: NUL byte"},
      {"key a\n# \xff\xfe\n", "t:2: not valid UTF-8"},
      {"# \xc0\xaf overlong\n", "t:1: not valid UTF-8"},
      {"# \xed\xa0\x80 surrogate\n", "t:1: not valid UTF-8"},
      {"# \xf4\x90\x80\x80 past U+10FFFF\n", "t:1: not valid UTF-8"},
      {"# cut \xe2\x82\n", "t:1: not valid UTF-8"},
      {"key a\nkey b\n# " + std::string(kMaxScriptLineBytes, 'x') + "\n", "t:3: line longer than 4096 bytes"},
  };
  for (const Case& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(parseScript(c.text, "t", script, error)) << c.says;
    EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
  }
  Script script;
  std::string error;
  // The "# " in front counts towards the limit, so 2 + (limit - 2) bytes make a line of exactly
  // the limit.
  EXPECT_TRUE(parseScript("# caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2\n# " + std::string(kMaxScriptLineBytes - 2, 'x'),
                          "t", script, error))
      << "UTF-8 comments and a line of exactly the limit are fine: " << error;
  EXPECT_TRUE(parseScript("# " + std::string(kMaxScriptLineBytes - 2, 'x') + "\r\nkey a\r\n", "t", script, error))
      << "the CR of a CR LF line end is not part of the line: " << error;
  // One byte more than the line before, not counting the CR, is too long. The CR gives no extra
  // room to the text.
  EXPECT_FALSE(parseScript("# " + std::string(kMaxScriptLineBytes - 1, 'x') + "\r\n", "t", script, error));
}

class ScriptFileTest : public ::testing::Test {
 protected:
  std::string file(const std::string& name, const std::string& content) {
    const std::string path = folder_ + "/" + name;
    // The stream is a temporary, so it is closed at the end of this statement and the content is
    // in the file before the path is returned. Binary mode keeps CR and NUL bytes as given.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  testing::TempFolder folder;
  // This is initialised from `folder` and so must stay declared after it, as members are set up in
  // the order of their declaration.
  const std::string& folder_ = folder.path();
};

TEST_F(ScriptFileTest, AGoodFileIsReadWhole) {
  Script script;
  std::string error;
  const std::string path = file("good.script", "key a\nwait 10\nshot x.png\n");
  ASSERT_TRUE(readScript(path, script, error)) << error;
  EXPECT_EQ(script.name, path);
  // The name is the whole path as passed in, and it is what the messages begin with.
  EXPECT_EQ(script.steps.size(), 2u);
  // The same Script is filled a second time. The two steps of the first file have to be gone
  // afterwards, so reading replaces the contents and does not add to them.
  ASSERT_TRUE(readScript(file("empty.script", ""), script, error)) << error;
  EXPECT_TRUE(script.steps.empty());
}

TEST_F(ScriptFileTest, FilesThatAreNoScriptAreRefusedWithTheirName) {
  const std::string unreadable = file("unreadable.script", "key a\n");
  chmod(unreadable.c_str(), 0);
  struct Case { std::string path; std::string says; };
  // The huge file is all line ends, which would parse as an empty script, so only its size can be
  // the reason it is refused. The binary one gives its length to keep the NUL bytes, and its
  // literal is split so that the E is not read as a hex digit of \x7f.
  const Case cases[] = {
      {folder_ + "/missing.script", folder_ + "/missing.script: cannot read: No such file or directory"},
      {folder_, folder_ + ": cannot read: it is a folder"},
      {file("huge.script", std::string(kMaxScriptBytes + 1, '\n')), "huge.script: cannot read: larger than 32 MiB"},
      {file("binary.script", std::string("\x7f" "ELF\0\0\0", 7)), "binary.script:1: NUL byte"},
      {file("bad.script", "key a\njump\n"), "bad.script:2: unknown command 'jump'"},
  };
  for (const Case& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(readScript(c.path, script, error)) << c.path;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  if (geteuid() != 0) {  // root reads files whatever their mode
    Script script;
    std::string error;
    EXPECT_FALSE(readScript(unreadable, script, error));
    EXPECT_NE(error.find("cannot read: Permission denied"), std::string::npos) << error;
  }
}

TEST_F(ScriptFileTest, ADeviceWithoutEndIsCutAtTheSizeLimit) {
  Script script;
  std::string error;
  // The device reports no useful size and has no end, so the limit must hold while reading and not
  // only through a size asked for beforehand. Its bytes are all NUL, yet the message is about the
  // size: that check comes before the text is looked at.
  EXPECT_FALSE(readScript("/dev/zero", script, error));
  EXPECT_EQ(error, "/dev/zero: cannot read: larger than 32 MiB");
}

}  // namespace
}  // namespace brax
