// The real brax binary from the outside: --help and --version, bad scripts
// and recordings, whole headless runs, an unwritable output, no display, the
// settings file. Wrong command lines are in options_test.cpp (the messages)
// and robustness/command_line_test.cpp (exit code 2, the usage, no file).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "brax/version.h"
#include "support/binary_run.h"

namespace brax::testing {
namespace {

// Runs brax as a separate process and judges it by what a user would get: the exit code, standard
// output, standard error and the files left behind. Each test has its own temporary folder, where
// relative output names land and where script() writes its steps under one fixed name, so a second
// call replaces the first script. In these tests exit code 2 goes with input or options refused
// beforehand, and 1 with something that failed in the attempt, such as a missing display or an
// output that cannot be written.
class RunTest : public ::testing::Test {
 protected:
  BinaryOutcome brax(const std::vector<std::string>& args, const std::string& environment = "") {
    return runBrax(folder, args, environment);
  }
  std::string script(const std::string& text) {
    const std::string path = folder / "game.script";
    std::ofstream(path) << text;
    return path;
  }

  TempFolder folder;
};

TEST_F(RunTest, HelpAndVersionGoToStandardOutput) {
  const BinaryOutcome help = brax({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // text begins with the usage line, whatever follows it.
  EXPECT_EQ(help.out.rfind("Usage: brax [OPTIONS]\n", 0), 0u);
  EXPECT_EQ(help.err, "");
  const BinaryOutcome version = brax({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("brax ") + kVersion + "\n");
}

TEST_F(RunTest, ABadScriptStopsBeforeAnythingRunsWithExitTwo) {
  const std::string shot = folder / "never.png";
  const std::string path = script("shot " + shot + "\nkey Escape\n");
  const BinaryOutcome outcome = brax({"--script", path});
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_EQ(firstLineOf(outcome.err), "brax: " + path + ":2: key: unknown key 'Escape' (a printable character, or Esc "
                                    "Enter Backspace Tab Space Up Down Left Right Home End PgUp PgDn Ins Del F1..F12)");
  // The first newline is also the last character, so there is exactly one line.
  EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "one line";
  EXPECT_EQ(fileText(shot), "") << "the first line did not run";
  const BinaryOutcome missing = brax({"--script", folder / "none.script"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.err, "brax: " + (folder / "none.script") + ": cannot read: No such file or directory\n");
}

TEST_F(RunTest, AHeadlessGameWritesItsStateAndSound) {
  // The typed 2 is the number of players; after it each name is ended with Enter.
  const std::string path = script("key x\ntype 2\ntype Ann\nkey Enter\ntype Bo\nkey Enter\nstate s.json\n");
  const BinaryOutcome outcome = brax({"--script", path, "--seed", "7", "--no-mouse", "--audio-out=sound.wav"});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  const nlohmann::json state = nlohmann::json::parse(fileText(folder / "s.json"));
  EXPECT_EQ(state["playerCount"], 2);
  // Names are kept in capitals and filled with spaces to eight characters: Ann becomes ANN and
  // five spaces.
  EXPECT_EQ(state["players"][0]["name"], "ANN     ");
  EXPECT_EQ(state["players"][1]["name"], "BO      ");
  EXPECT_EQ(state["mouse"]["present"], false);
  // Running out of script steps ends the run but does not count as the program ending by itself.
  EXPECT_EQ(state["programEnded"], false);
  EXPECT_EQ(fileText(folder / "sound.wav").substr(0, 4), "RIFF");
}

TEST_F(RunTest, StepsAfterTheProgramEndedAreNamedOnStandardError) {
  // Esc on the setup screen ends the program; the shot and the state never run.
  const std::string path = script("key x\nkey Esc\nkey x\nshot after.png\nstate after.json\n");
  const BinaryOutcome outcome = brax({"--script", path});
  EXPECT_EQ(outcome.exitCode, 0) << "the program's end is a good end";
  EXPECT_EQ(outcome.err, "brax: " + path + ": the program ended before line 4: 2 lines from there on were not run\n");
  EXPECT_EQ(folder.entryCount(), 1u) << "the script only";
}

TEST_F(RunTest, TheSameSeedGivesTheSameRun) {
  const std::string path = script("key x\ntype 2\ntype A\nkey Enter\ntype B\nkey Enter\nkey x\nwait 5000\nstate s.json\n");
  ASSERT_EQ(brax({"--script", path, "--seed", "42"}).exitCode, 0);
  // The second run writes the same s.json, so the first result is read into memory before it is
  // replaced. The exit code asserted after that run guards against comparing the old file with
  // itself.
  const std::string first = fileText(folder / "s.json");
  ASSERT_EQ(brax({"--script", path, "--seed=42"}).exitCode, 0);
  EXPECT_EQ(fileText(folder / "s.json"), first);
}

TEST_F(RunTest, AScriptsSeedLineFixesTheDiceAsTheOptionDoes) {
  const std::string body = "key x\ntype 2\ntype A\nkey Enter\ntype B\nkey Enter\nkey x\nwait 5000\nstate s.json\n";
  ASSERT_EQ(brax({"--script", script(body), "--seed", "42"}).exitCode, 0);
  const std::string withOption = fileText(folder / "s.json");
  // The seed line goes in front of the same body, so both runs take the same steps and differ only
  // in where the seed came from.
  ASSERT_EQ(brax({"--script", script("seed 42\n" + body)}).exitCode, 0);
  EXPECT_EQ(fileText(folder / "s.json"), withOption);
  EXPECT_EQ(brax({"--script", script("seed 42\n" + body), "--seed", "42"}).exitCode, 0) << "agreeing is fine";
  const BinaryOutcome clash = brax({"--script", script("seed 42\n" + body), "--seed", "41"});
  EXPECT_EQ(clash.exitCode, 2);
  EXPECT_EQ(clash.err, "brax: " + (folder / "game.script") + ":1: the script fixes the seed at 42, --seed 41 disagrees\n");
}

TEST_F(RunTest, ARecordingOfAnotherVersionOrFormatIsRefused) {
  struct Case { std::string header; std::string says; };
  const Case cases[] = {
      {"recording 1 0.9\n", ":1: recorded by brax 0.9; this is brax " + std::string(kVersion) +
                                ", which may play it another way (replay it with brax 0.9)\n"},
      {"# made elsewhere\nrecording 2 " + std::string(kVersion) + "\n",
       ":2: a recording in format 2; this brax reads format 1\n"},
  };
  for (const Case& c : cases) {
    const BinaryOutcome outcome = brax({"--script", script(c.header + "at 5 key x\n")});
    EXPECT_EQ(outcome.exitCode, 2) << c.header;
    EXPECT_EQ(outcome.err, "brax: " + (folder / "game.script") + c.says);
  }
  // The counterpart with the right format and version runs to a good end, so the refusals above
  // come from the header and not from the step after it.
  EXPECT_EQ(brax({"--script", script("recording 1 " + std::string(kVersion) + "\nseed 1\nat 5 key x\n")}).exitCode, 0);
}

TEST_F(RunTest, RecordAndReplayAreRefusedWithOneLineBeforeAWindowOpens) {
  const std::string path = folder / "game.brax";
  const std::string version = kVersion;
  // The text is written to game.brax before the run, and says is how standard error must begin.
  struct Case { std::string text; std::vector<std::string> args; int exitCode; std::string says; };
  // Each bad recording has a single fault, so its message can come from one rule only. The two
  // large polls meet different rules: 100000000000 lies outside the range 0..100000000, while
  // 10000000 lies within it and is refused as out of this recording's reach.
  const Case cases[] = {
      {"", {"--replay", folder / "none.brax"}, 2, "brax: " + (folder / "none.brax") + ": cannot read: "},
      {"recording 1 0.1\nseed 1\nat 5 key a\n", {"--replay", path}, 2,
       "brax: " + path + ":1: recorded by brax 0.1; this is brax " + version},
      {"recording 1 " + version + "\nseed 1\nat 5 key a\nkey b\n", {"--replay", path}, 2,
       "brax: " + path + ":4: not recorded input"},
      {"recording 1 " + version + "\nat 5 key a\n", {"--replay", path}, 2,
       "brax: " + path + ":1: no seed line: the dice of the recorded game are not known"},
      {"recording 1 " + version + "\nseed 1\nat 5 jump\n", {"--replay", path}, 2,
       "brax: " + path + ":3: at: 'jump' cannot be tied to a poll"},
      {"recording 1 " + version + "\nseed 1\nat 100000000000 key r\n", {"--replay", path}, 2,
       "brax: " + path + ":3: at: POLL 100000000000 is outside 0..100000000"},
      {"recording 1 " + version + "\nseed 1\nat 10000000 key r\n", {"--replay", path}, 2,
       "brax: " + path + ":3: at 10000000: a poll this recording cannot reach"},
      {"", {"--record", folder / "no/such/dir/game.brax"}, 1, "brax: cannot record: "},
      {"", {"--record", path, "--script", path}, 2, "brax: --record works only in the window, not with --script"},
      {"", {"--record", path, "--replay", path}, 2, "brax: --replay and --record do not go together"},
      {"", {"--replay", path, "--seed", "3"}, 2, "brax: --seed does not go with --replay"},
  };
  for (const Case& c : cases) {
    // Opening truncates, so no case sees the text of the one before; an empty text leaves an empty
    // file, which --record would not refuse for holding something.
    std::ofstream(path) << c.text;
    // DISPLAY unset: whatever is wrong is said before a window is asked for.
    const BinaryOutcome outcome = brax(c.args, "DISPLAY= WAYLAND_DISPLAY=");
    EXPECT_EQ(outcome.exitCode, c.exitCode) << c.args[0] << " " << c.text;
    // Only the beginning is compared, because some messages go on with the system's own wording or
    // further advice.
    EXPECT_EQ(outcome.err.rfind(c.says, 0), 0u) << outcome.err;
  }
}

TEST_F(RunTest, ARecordingIsNeverWrittenOverNorMadeWithoutAWindow) {
  // Here env -u removes the variables altogether instead of emptying them, and naming the x11
  // driver keeps SDL from choosing another one that could open without a display.
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11";
  const std::string kept = folder / "kept.brax";
  const std::string recording = "recording 1 " + std::string(kVersion) + "\nseed 7\n" + std::string(2000, '#') + "\n";
  std::ofstream(kept) << recording;
  const BinaryOutcome over = brax({"--record", kept}, noDisplay);
  // With no display a run that got as far as the window would exit with 1, so the 2 shows that the
  // file is refused first.
  EXPECT_EQ(over.exitCode, 2);
  EXPECT_EQ(over.err, "brax: cannot record: " + kept + " already holds " + std::to_string(recording.size()) +
                          " bytes; remove it first, or record to another name (a recording is never written over)\n");
  EXPECT_EQ(fileText(kept), recording) << "the old recording is untouched";

  const std::string empty = folder / "empty.brax";
  std::ofstream{empty};
  // Both paths pass the check for existing content, so these runs go on to the window and fail
  // there.
  for (const std::string& path : {empty, folder / "new.brax"}) {
    const BinaryOutcome outcome = brax({"--record", path}, noDisplay);
    EXPECT_EQ(outcome.exitCode, 1) << "no display";
    // An empty result here fits a missing file as well as an empty one, so new.brax is also
    // checked for existence after the loop.
    EXPECT_EQ(fileText(path), "") << "nothing written when no window opened";
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "new.brax")) << "nor made";
}

TEST_F(RunTest, AnUnwritableOutputIsNamedAndExitsNonZero) {
  const std::string path = script("shot " + (folder / "no/dir/a.png") + "\n");
  const BinaryOutcome outcome = brax({"--script", path});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, "brax: " + path + ":1: cannot write " + (folder / "no/dir/a.png") +
                             ": No such file or directory\n");
  // The script still holds the shot that cannot be written, yet only the sound file is named: that
  // output is tried before the first step runs.
  const BinaryOutcome audio = brax({"--script", path, "--audio-out", folder.path()});
  EXPECT_EQ(audio.exitCode, 1);
  EXPECT_EQ(audio.err, "brax: cannot write " + folder.path() + ": it is a directory\n");
}

TEST_F(RunTest, WithoutADisplayTheWindowHostSaysSoAndExitsOne) {
  // The X11 driver with no DISPLAY: a machine with no display at all.
  const BinaryOutcome outcome = brax({}, "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "one line: " << outcome.err;
  EXPECT_NE(outcome.err.find("; it needs a display (--script FILE runs without one)\n"), std::string::npos)
      << outcome.err;
}

TEST_F(RunTest, ABadSettingsFileWarnsLineByLineAndTheWindowStillOpens) {
  std::filesystem::create_directories(folder / "config/brax");
  std::ofstream(folder / "config/brax/settings.conf") << "# mine\nvolume = 150\ncolour = red\nmute = yes\n";
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11";
  const std::string file = folder / "config/brax/settings.conf";
  const BinaryOutcome outcome = brax({}, noDisplay);
  EXPECT_EQ(outcome.exitCode, 1);  // for the missing display, after the warnings
  EXPECT_EQ(outcome.err.rfind("brax: " + file +
                                  ":2: volume: '150' is not a whole number from 0 to 100; using the default, 20\n"
                                  "brax: " + file + ":3: unknown setting 'colour'; ignored\n"
                                  "brax: cannot open a window",
                              0),
            0u)
      << outcome.err;
  // --no-config does not read it; a script run never does.
  EXPECT_EQ(brax({"--no-config"}, noDisplay).err.find("settings.conf"), std::string::npos);
  EXPECT_EQ(brax({"--script", script("key x\n")}).err, "");
}

TEST_F(RunTest, ASettingsFileThatCannotBeReadIsOneWarning) {
  // The folder is given the settings file's own name, so the path exists but cannot be read as a
  // file.
  std::filesystem::create_directories(folder / "config/brax/settings.conf");
  const BinaryOutcome outcome = brax({}, "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
  EXPECT_EQ(outcome.exitCode, 1);
  // Only the first line is compared, since the missing display is reported after the warning and
  // is what sets the exit code.
  EXPECT_EQ(firstLineOf(outcome.err),
            "brax: " + (folder / "config/brax/settings.conf") + ": cannot be read (it is a folder); using the defaults");
}

}  // namespace
}  // namespace brax::testing
