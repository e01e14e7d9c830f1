// The headless host end to end, in process: small programs written like the
// game's poll loops, driven by scripts, with their shots, state dumps and
// sound checked; the timing rules; and every way a run can fail.

#include "platform/script/script_host.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <vector>

#include "platform/machine_check.h"
#include "platform/output/png_file.h"
#include "platform/poll_watch.h"
#include "platform/script/wav_writer.h"
#include "support/machine_fixture.h"
#include "support/temp_folder.h"

namespace brax {
namespace {

constexpr int kMarkColour = 12;  // what the test program paints where a click lands

/// What a test program saw, with the program time at which it saw it.
struct Seen {
  std::string keys;
  std::vector<double> keyTimes;
  std::vector<double> randoms;
  double pressedAt = -1;
  double releasedAt = -1;
  int polls = 0;
};

std::function<void()> pollNoter(std::vector<std::uint64_t>& polls, std::string& keys);

class ScriptHostTest : public testing::MachineTest {
 protected:
  /// Parses `text` (it must be good) and runs `program` under it.
  int run(const std::string& text, const std::function<void()>& program, ScriptSettings settings = {}) {
    Script parsed;
    std::string error;
    EXPECT_TRUE(parseScript(text, "t.script", parsed, error)) << error;
    script = std::make_unique<ScriptHost>(std::move(parsed), std::move(settings));
    return script->run(program);
  }

  /// A program like the game's main loop: it reads the mouse and the
  /// keyboard without pause, marks clicks, writes the keys it reads, and
  /// acts on a few of them.
  std::function<void()> echo() {
    return [this] {
      mouseReset();
      mouseShow();
      for (;;) {
        mouseRead();
        ++seen.polls;
        if (isButtonDown(mouseOut().bx, 0) != 0) {
          if (seen.pressedAt < 0) seen.pressedAt = script->nowMs();
          const int x = mouseOut().cx, y = mouseOut().dx;
          fillBox(x - 2, y - 2, x + 2, y + 2, kMarkColour);
          waitForButtonRelease();
          seen.releasedAt = script->nowMs();
        }
        const std::string key = readKey();
        ++seen.polls;
        if (key.empty()) continue;
        seen.keys += key;
        seen.keyTimes.push_back(script->nowMs());
        if (key == "q") endProgram();
        if (key == "u") seen.randoms.push_back(randomUnit());
        if (key == "t") {
          playTone(440, 1);
          playTone(880, 2.5);
        }
        if (key == "p") {  // an animation: a long pause between two pictures
          fillBox(0, 340, 639, 349, 1);
          pause(30000);
          fillBox(0, 340, 639, 349, 2);
        }
        if (key.size() == 1) writeText(key, false);
      }
    };
  }

  static nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
  }

  Seen seen;
  std::unique_ptr<ScriptHost> script;
  testing::TempFolder folder;
};

TEST_F(ScriptHostTest, AScriptThatMovesClicksTypesShootsAndDumpsState) {
  const std::string shot = folder / "board.png";
  const std::string state = folder / "state.json";
  ScriptSettings settings;
  settings.addGameState = [](nlohmann::json& json) { json["playerCount"] = 3; };
  const int code = run("move 100 50\n"
                       "click 200 100\n"
                       "type Hi\n"
                       "down right\n"
                       "shot " + shot + "\n"
                       "state " + state + "\n",
                       echo(), settings);
  ASSERT_EQ(code, 0) << script->failure();
  EXPECT_FALSE(script->programEnded()) << "the script ended, not the program";
  EXPECT_EQ(script->stepsRun(), 8u) << "click and type are two steps each";
  EXPECT_EQ(seen.keys, "Hi");

  IndexedImage image;
  std::string error;
  ASSERT_TRUE(readIndexedPng(shot, image, error)) << error;
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 350);
  const auto at = [&](int x, int y) { return int(image.indices[static_cast<std::size_t>(y * 640 + x)]); };
  EXPECT_EQ(at(200, 100), kMarkColour);
  EXPECT_EQ(at(198, 98), kMarkColour);
  EXPECT_EQ(at(197, 100), 0);
  EXPECT_EQ(at(100, 50), 0) << "a move alone marks nothing";
  EXPECT_EQ(image.palette[6], egaColour(20)) << "the PNG palette is the display's";

  const nlohmann::json json = readJson(state);
  EXPECT_EQ(json["screenMode"], "graphics");
  EXPECT_EQ(json["textRows"], 43);
  EXPECT_EQ(json["palette"], nlohmann::json(kDefaultPalette));
  EXPECT_EQ(json["foreground"], 15);
  EXPECT_EQ(json["mouse"]["present"], true);
  EXPECT_EQ(json["mouse"]["visibility"], 0);
  EXPECT_EQ(json["mouse"]["x"], 200);
  EXPECT_EQ(json["mouse"]["y"], 100);
  EXPECT_EQ(json["mouse"]["buttons"], kRightButton);
  EXPECT_EQ(json["mouse"]["limits"], nlohmann::json({0, 639, 0, 349}));
  EXPECT_EQ(json["tones"], nlohmann::json::array());
  EXPECT_EQ(json["tonesPlayed"], 0);
  EXPECT_EQ(json["programEnded"], false);
  EXPECT_GT(json["clockMs"].get<double>(), 50.0);
  ASSERT_EQ(json["text"].size(), 43u);
  EXPECT_EQ(json["text"][0].get<std::string>().substr(0, 3), "Hi ");
  EXPECT_EQ(json["text"][12].get<std::string>().substr(24, 6), "\uFFFD\uFFFD")
      << "the click mark at x 198..202, y 98..102 is no glyph";
  EXPECT_EQ(json["playerCount"], 3) << "the game's own fields are added";
}

TEST_F(ScriptHostTest, TheRunEndsWithTheProgram) {
  const std::string shot = folder / "never.png";
  EXPECT_EQ(run("key q\nshot " + shot + "\n", echo()), 0);
  EXPECT_TRUE(script->programEnded());
  EXPECT_EQ(script->stepsRun(), 1u);
  EXPECT_EQ(folder.entryCount(), 0u) << "steps after the end do not run";
  EXPECT_EQ(script->notice(), "t.script: the program ended before line 2: 1 line was not run");
  EXPECT_EQ(run("", [] {}), 0) << "a program that returns has ended too";
  EXPECT_TRUE(script->programEnded());
  EXPECT_EQ(script->notice(), "") << "nothing was left out";
}

TEST_F(ScriptHostTest, StepsLeftOutAtTheEndAreCountedByLine) {
  EXPECT_EQ(run("key a\n# q ends it\nkey q\n\ntype abc\nwait 10\nshot x.png\nkey b\n", echo()), 0);
  EXPECT_EQ(script->notice(), "t.script: the program ended before line 5: 4 lines from there on were not run")
      << "a type line is one line however many keys it types, and a wait is a line of its own";
  EXPECT_EQ(run("key q\nwait 5\n\nwait 5\nclick 1 1\n", echo()), 0);
  EXPECT_EQ(script->notice(), "t.script: the program ended before line 2: 3 lines from there on were not run")
      << "the waits before a step not run were not run either";
  EXPECT_EQ(script->failure(), "");
  EXPECT_EQ(run("key a\nkey q\n", echo()), 0);
  EXPECT_EQ(script->notice(), "") << "the program ended at the last step";
}

TEST_F(ScriptHostTest, AStepRunsOnceTenPollsInARowFoundNothingNew) {
  ASSERT_EQ(run("key a\nkey b\n", echo()), 0);
  ASSERT_EQ(seen.keyTimes.size(), 2u);
  // The poll after the one that delivered a finds it new and takes no time;
  // then ten quiet polls of 1 ms each settle the program and b arrives.
  EXPECT_EQ(seen.keyTimes[1] - seen.keyTimes[0], 10.0);
  EXPECT_EQ(seen.keyTimes[0], 10.0) << "the first step waits for settling too";
}

TEST_F(ScriptHostTest, AnEmptyScriptRunsUntilSettled) {
  EXPECT_EQ(run("", echo()), 0);
  EXPECT_EQ(script->nowMs(), 10.0);
  EXPECT_EQ(seen.polls, 9) << "the tenth poll ends the run before it returns";
}

TEST_F(ScriptHostTest, AWaitLandsInTheMiddleOfAPauseAtItsExactTime) {
  const std::string during = folder / "during.png";
  const std::string after = folder / "after.png";
  const std::string state = folder / "during.json";
  ASSERT_EQ(run("key p\nwait 500\nshot " + during + "\nwait 0\nstate " + state + "\nshot " + after + "\n", echo()),
            0)
      << script->failure();
  IndexedImage image;
  std::string error;
  ASSERT_TRUE(readIndexedPng(during, image, error)) << error;
  EXPECT_EQ(image.indices[345 * 640], 1) << "the shot caught the first picture, mid-pause";
  ASSERT_TRUE(readIndexedPng(after, image, error)) << error;
  EXPECT_EQ(image.indices[345 * 640], 2) << "the settled shot shows the second";
  EXPECT_EQ(readJson(state)["clockMs"].get<double>(), seen.keyTimes[0] + 500.0)
      << "wait 0 runs the step at once, still mid-pause";
}

TEST_F(ScriptHostTest, WaitsAtTheEndKeepTheRunGoing) {
  EXPECT_EQ(run("wait 1000\n", echo()), 0);
  EXPECT_EQ(script->nowMs(), 1000.0);
  EXPECT_EQ(run("key p\nwait 100\n", echo()), 0);
  EXPECT_GT(script->nowMs(), seen.keyTimes[0] + 1800.0) << "after the wait the run still settles";
}

TEST_F(ScriptHostTest, AClickHoldsTheButtonForFiftyMilliseconds) {
  ASSERT_EQ(run("click 10 10\n", echo()), 0);
  ASSERT_GE(seen.pressedAt, 0);
  EXPECT_EQ(seen.releasedAt - seen.pressedAt, kClickHoldMs);
}

TEST_F(ScriptHostTest, KeysThatWaitUnreadDoNotStopTheClock) {
  // While the button is held the program reads only the mouse; the key
  // waits in the buffer, and the up must still come.
  ASSERT_EQ(run("down\nkey x\nup\n", echo()), 0) << script->failure();
  EXPECT_EQ(seen.keys, "x");
  EXPECT_GT(seen.releasedAt, seen.pressedAt);
}

TEST_F(ScriptHostTest, MovesAreHeldWithinTheDriversLimits) {
  const std::string state = folder / "s.json";
  auto limited = [] {
    mouseReset();
    mouseLimitX(100, 200);
    mouseLimitY(50, 60);
    for (;;) {
      mouseRead();
      readKey();
    }
  };
  ASSERT_EQ(run("move 0 349\nstate " + state + "\n", limited), 0);
  const nlohmann::json json = readJson(state);
  EXPECT_EQ(json["mouse"]["x"], 100);
  EXPECT_EQ(json["mouse"]["y"], 60);
  EXPECT_EQ(json["mouse"]["limits"], nlohmann::json({100, 200, 50, 60}));
}

TEST_F(ScriptHostTest, RandomValuesGoToRandomUnitInOrder) {
  ASSERT_EQ(run("random 0.25 0.75\nkey u\nkey u\nkey u\n", echo()), 0);
  ASSERT_EQ(seen.randoms.size(), 3u);
  EXPECT_EQ(seen.randoms[0], 0.25);
  EXPECT_EQ(seen.randoms[1], 0.75);
  EXPECT_GE(seen.randoms[2], 0.0) << "then the generator";
  EXPECT_LT(seen.randoms[2], 1.0);
}

TEST_F(ScriptHostTest, TonesAreInTheStateAndInTheSoundFile) {
  const std::string state = folder / "s.json";
  const std::string wav = folder / "sound.wav";
  ScriptSettings settings;
  settings.audioOutPath = wav;
  ASSERT_EQ(run("key t\nstate " + state + "\n", echo(), settings), 0) << script->failure();
  const nlohmann::json tones = readJson(state)["tones"];
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_EQ(tones[0]["frequency"], 440);
  EXPECT_EQ(tones[0]["ticks"], 1.0);
  EXPECT_EQ(tones[0]["startMs"], seen.keyTimes[0]);
  EXPECT_EQ(tones[1]["frequency"], 880);
  EXPECT_EQ(tones[1]["ticks"], 2.5);
  EXPECT_DOUBLE_EQ(tones[1]["startMs"].get<double>(), seen.keyTimes[0] + kTickMs);
  EXPECT_EQ(readJson(state)["tonesPlayed"], 2);

  std::ifstream in(wav, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  const std::uint64_t lastToneEnd = WavWriter::sampleAt(seen.keyTimes[0] + 3.5 * kTickMs);
  const std::uint64_t runEnd = WavWriter::sampleAt(script->nowMs());
  EXPECT_EQ(bytes.size(), 44 + 2 * std::max(lastToneEnd, runEnd)) << "the sound lasts the run or its last tone";
  const std::size_t inFirstTone = 44 + 2 * (WavWriter::sampleAt(seen.keyTimes[0]) + 10);
  ASSERT_GT(bytes.size(), inFirstTone);
  EXPECT_NE(bytes[inFirstTone] | bytes[inFirstTone + 1], 0) << "sound where the tone plays";
  EXPECT_EQ(bytes[44] | bytes[45], 0) << "silence before it";
}

TEST_F(ScriptHostTest, TheTextModeIsShotAndReadAtItsOwnSize) {
  const std::string shot = folder / "text.png";
  const std::string state = folder / "text.json";
  auto closing = [this] {
    setScreenMode(ScreenMode::text);
    setTextRows(25);
    writeText("Goodbye", false);
    echo()();
  };
  ASSERT_EQ(run("shot " + shot + "\nstate " + state + "\n", closing), 0);
  IndexedImage image;
  std::string error;
  ASSERT_TRUE(readIndexedPng(shot, image, error)) << error;
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 350);
  const nlohmann::json json = readJson(state);
  EXPECT_EQ(json["screenMode"], "text");
  EXPECT_EQ(json["textRows"], 25);
  ASSERT_EQ(json["text"].size(), 25u);
  EXPECT_EQ(json["text"][0].get<std::string>().substr(0, 8), "Goodbye ");
}

TEST_F(ScriptHostTest, AProgramThatNeverSettlesStopsAfterTenMinutes) {
  auto spinning = [] {
    for (;;) pause(30000);  // never polls
  };
  EXPECT_EQ(run("key a\n", spinning), 1);
  EXPECT_EQ(script->nowMs(), ScriptHost::kSettleTimeoutMs);
  EXPECT_EQ(script->failure(), "t.script: the program did not settle within 10 minutes of program time (before line 1)");
  EXPECT_EQ(run("", spinning), 1);
  EXPECT_NE(script->failure().find("(after the last step)"), std::string::npos) << script->failure();
  // Timed steps still run on time while it spins; only the settling times out.
  const std::string shot = folder / "spin.png";
  EXPECT_EQ(run("wait 700000\nshot " + shot + "\n", spinning), 1);
  EXPECT_EQ(script->nowMs(), 700000.0 + ScriptHost::kSettleTimeoutMs);
  EXPECT_EQ(folder.entryCount(), 1u);
}

TEST_F(ScriptHostTest, AProgramThatStopsSettlingBeforeAStepTiedToAPollStopsAfterTenMinutes) {
  // Twelve minutes of pauses without a poll, then keys read: the poll the
  // key is tied to comes, but only after the program was unsettled too long.
  std::string keys;
  auto stalling = [&keys] {
    for (int i = 0; i < 400; ++i) pause(30000);
    for (;;) keys += readKey();
  };
  EXPECT_EQ(run("at 3 key r\n", stalling), 1);
  EXPECT_EQ(script->nowMs(), ScriptHost::kSettleTimeoutMs);
  EXPECT_EQ(script->failure(), "t.script: the program did not settle within 10 minutes of program time (before line 1)");
  EXPECT_EQ(keys, "");
  // A settled program may poll as long as it likes towards its step's poll:
  // 700000 quiet polls are 700 s of program time.
  pc().reset();
  std::vector<std::uint64_t> polls;
  EXPECT_EQ(run("at 700000 key q\n", pollNoter(polls, keys)), 0);
  EXPECT_EQ(polls, (std::vector<std::uint64_t>{700000}));
}

TEST_F(ScriptHostTest, UnwritableOutputsStopTheRunAndLeaveNoFile) {
  std::filesystem::create_directory(folder / "taken.png");
  struct Case { std::string line; std::string says; };
  const Case cases[] = {
      {"shot " + (folder / "missing/a.png"), "t.script:2: cannot write " + (folder / "missing/a.png") + ": No such file"},
      {"state " + (folder / "missing/a.json"), "t.script:2: cannot write " + (folder / "missing/a.json")},
      {"shot " + (folder / "taken.png"), "t.script:2: cannot write " + (folder / "taken.png") + ": it is a directory"},
      {"state " + folder.path(), "t.script:2: cannot write " + folder.path() + ": it is a directory"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run("key a\n" + c.line + "\nkey b\n", echo()), 1) << c.line;
    EXPECT_EQ(script->failure().rfind(c.says, 0), 0u) << script->failure() << "\nexpected: " << c.says;
    EXPECT_EQ(seen.keys, "a") << "the run stops at the failed step";
    seen = {};
    EXPECT_EQ(folder.entryCount(), 1u) << "nothing but the folder made for the test";
  }
}

TEST_F(ScriptHostTest, AnUnwritableSoundFileStopsTheRunBeforeItStarts) {
  for (const std::string& path : {folder / "missing/a.wav", folder.path()}) {
    ScriptSettings settings;
    settings.audioOutPath = path;
    bool ran = false;
    EXPECT_EQ(run("key a\n", [&] { ran = true; }, settings), 1);
    EXPECT_FALSE(ran);
    EXPECT_EQ(script->failure().rfind("cannot write " + path, 0), 0u) << script->failure();
  }
  EXPECT_EQ(folder.entryCount(), 0u);
}

TEST_F(ScriptHostTest, FailedRunsKeepTheSoundSoFarAndEndedOnesComplete) {
  const std::string wav = folder / "stuck.wav";
  ScriptSettings settings;
  settings.audioOutPath = wav;
  auto tonesThenSpin = [] {
    playTone(1000, 1);
    for (;;) pause(30000);
  };
  EXPECT_EQ(run("", tonesThenSpin, settings), 1);
  EXPECT_EQ(std::filesystem::file_size(wav), 44 + 2 * WavWriter::sampleAt(ScriptHost::kSettleTimeoutMs));
}

TEST_F(ScriptHostTest, LoadScriptRefusesABadFileWithItsLine) {
  const std::string path = folder / "bad.script";
  std::ofstream(path) << "key a\nmove 1 2\nclick 640 0\n";
  std::string error;
  EXPECT_EQ(loadScript(path, {}, error), nullptr);
  EXPECT_EQ(error, path + ":3: click: X 640 is outside 0..639");
  EXPECT_EQ(loadScript(folder / "none.script", {}, error), nullptr);
  EXPECT_EQ(error.rfind(folder / "none.script: cannot read", 0), 0u) << error;
  std::ofstream(path) << "key a\n";
  const std::unique_ptr<ScriptHost> loaded = loadScript(path, {}, error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_EQ(loaded->run([] { readKey(); }), 0);
}

}  // namespace
}  // namespace brax

namespace brax {
namespace {

// A program that reads keys without pause and notes the poll at which each came.
std::function<void()> pollNoter(std::vector<std::uint64_t>& polls, std::string& keys) {
  return [&polls, &keys] {
    for (;;) {
      const std::string key = readKey();
      if (key.empty()) continue;
      polls.push_back(pc().polls());
      keys += key;
      if (key == "q") endProgram();
    }
  };
}

TEST_F(ScriptHostTest, InputTiedToAPollArrivesExactlyAtThatPoll) {
  std::vector<std::uint64_t> polls;
  std::string keys;
  // Poll 3 comes long before the program settles; poll 5000 long after.
  EXPECT_EQ(run("at 3 key a\nat 3 key b\nat 5000 key c\nkey q\n", pollNoter(polls, keys)), 0);
  EXPECT_EQ(keys, "abcq");
  EXPECT_EQ(polls, (std::vector<std::uint64_t>{3, 4, 5000, 5010}))
      << "b waits in the buffer for the next read; q comes once the program settled after c";
}

TEST_F(ScriptHostTest, InputOfAWaitIsGivenInTheWaitOrLateAndAClickIsSeenEitherWay) {
  // The program reads a key, lets time pass (or not), then reads the mouse.
  struct Case { const char* script; bool waits; int buttons; };
  const Case cases[] = {
      {"after 1 down\nafter 1 up\n", true, kLeftButton},   // pressed and released while it paused: held until read
      {"after 1 down\n", true, kLeftButton},              // still held when it looks
      {"after 1 down\nafter 1 up\n", false, kLeftButton},  // it did not pause here: given at poll 2, still seen
      {"at 2 down\nat 2 up\n", false, kLeftButton},        // a quick click at the poll itself
  };
  for (const Case& c : cases) {
    pc().reset();
    int buttons = -1;
    const bool waits = c.waits;
    EXPECT_EQ(run(c.script, [&buttons, waits] {
      readKey();
      if (waits) pause(1000);
      mouseRead();
      buttons = mouseOut().bx;
      endProgram();
    }), 0) << c.script;
    EXPECT_EQ(buttons, c.buttons) << c.script << (c.waits ? " (waiting)" : "");
  }
}

TEST_F(ScriptHostTest, ShortClicksAtRandomMomentsOnAFlashingScreenAreEachSeenOnce) {
  // Like the title: sixteen colour steps of a short pause each, then one
  // look at the mouse. Clicks of 5 to 60 ms come at random moments, at least
  // a whole cycle apart, so each falls in a cycle of its own, and none is
  // held as long as a cycle: each must read as down at exactly one look.
  std::mt19937 random(24);
  std::string text = "move 300 200\n";
  constexpr int kClicks = 40;
  for (int i = 0; i < kClicks; ++i) {
    text += "wait " + std::to_string(std::uniform_int_distribution(600, 1400)(random)) + "\ndown\n";
    text += "wait " + std::to_string(std::uniform_int_distribution(5, 60)(random)) + "\nup\n";
  }
  int seenClicks = 0;
  EXPECT_EQ(run(text, [&seenClicks] {
    mouseReset();
    for (;;) {
      for (int step = 0; step < 16; ++step) {
        setPaletteEntry(1, step);
        pause(150);
      }
      mouseRead();
      if (isButtonDown(mouseOut().bx, 0) != 0) ++seenClicks;
    }
  }), 0);
  EXPECT_EQ(seenClicks, kClicks);
}

TEST_F(ScriptHostTest, AReplayThatGoesAnotherWayStopsAtItsCheck) {
  const auto program = [] {
    for (int n = 0;; ++n) {
      if (readKey() == "x") fillBox(0, 0, 9, 9, 4);
    }
  };
  struct Fingerprint : PollWatcher {
    void afterPoll(const Pc& machine, double) override {
      if (machine.polls() == 30) value = machineCheck(machine);
    }
    std::uint32_t value = 0;
  } fingerprint;
  {
    ScopedPollWatch watch(fingerprint);
    EXPECT_EQ(run("at 20 key x\nat 40 key y\n", program), 0);
  }
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", fingerprint.value);
  pc().reset();
  EXPECT_EQ(run(std::string("at 20 key x\nat 30 check ") + hex + "\n", program), 0) << "the same input: the same screen";
  pc().reset();
  EXPECT_EQ(run(std::string("at 21 key z\nat 30 check ") + hex + "\n", program), 1);
  EXPECT_EQ(script->failure(),
            "t.script:2: the replay went another way: at poll 30 the screen or the dice differ from the recording's");
}

TEST_F(ScriptHostTest, InputForAPollThatHasGoneByStopsTheRun) {
  std::vector<std::uint64_t> polls;
  std::string keys;
  // The plain key runs once settled, at poll 11: poll 5 is then behind.
  EXPECT_EQ(run("key a\nat 5 key b\n", pollNoter(polls, keys)), 1);
  EXPECT_EQ(script->failure(), "t.script:2: poll 5 has gone by (the program is at poll 11)");
}

}  // namespace
}  // namespace brax
