/*
 * Checks how window settings are located, parsed, formatted and updated on disk. Text goes through
 * parseSettings into a WindowSettings and back through formatSettings, and many tests compare that
 * formatted text, which covers the written settings in one comparison. The file tests work in a
 * TempFolder of their own: they write raw bytes, call readSettingsFile or updateSettingsFile, then
 * look at the bytes, the warnings and the entries left in the folder. The last two tests run
 * several threads against one path, to show that updates neither lose each other's changes nor
 * expose a half-written file.
 */
#include "platform/sdl/settings_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

namespace brax::testing {
namespace {

// Returns the file byte for byte; binary mode leaves "\r\n" as it is. A file that is missing or
// empty gives an empty string, not an error, so callers that need the file to exist must see to
// that first.
std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the next
// line can already read the whole file. Earlier content is replaced.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// One row of the path table. A null xdg or home stands for a variable that is not set, which is
// tested apart from one that is set but empty.
struct PathCase {
  const char* xdg;
  const char* home;
  const char* path;
};

// An absolute xdg folder wins; otherwise the path falls back to .config under home. With no usable
// home either, the result is an empty path.
TEST(SettingsFileTest, LivesUnderTheXdgConfigFolder) {
  const PathCase cases[] = {
      {"/x/config", "/home/ann", "/x/config/brax/settings.conf"},
      {nullptr, "/home/ann", "/home/ann/.config/brax/settings.conf"},
      {"", "/home/ann", "/home/ann/.config/brax/settings.conf"},
      {"relative/config", "/home/ann", "/home/ann/.config/brax/settings.conf"},  // not absolute: ignored
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const PathCase& c : cases) {
    // The nulls are swapped for the word "null" in the message because streaming a null char
    // pointer is undefined behaviour.
    EXPECT_EQ(settingsPath(c.xdg, c.home), c.path) << (c.xdg ? c.xdg : "null") << " " << (c.home ? c.home : "null");
  }
}

// Pins the whole default file, comments and blank lines included, so a change to a wording, a
// default or the order of settings in formatSettings has to be made here too.
TEST(SettingsFileTest, TheDefaultsAreWrittenWithAComment) {
  EXPECT_EQ(formatSettings(WindowSettings{}),
            "# The settings of BRAX, kept by the window when they change there (full\n"
            "# screen, the window's size) and read at every start; the command line\n"
            "# overrides them for one run, and brax --no-config ignores this file.\n"
            "# One \"name = value\" a line; lines starting with # are comments.\n"
            "\n"
            "# The window's size in points, WIDTHxHEIGHT, or auto (1280x960, or 1280x700 with square pixels). "
            "Default: auto\n"
            "size = auto\n"
            "\n"
            "# Full screen (F11 or Alt+Enter in the window): yes or no. Default: no\n"
            "fullscreen = no\n"
            "\n"
            "# The pixels' shape: 4:3 (as the monitors of its day showed them) or square. Default: 4:3\n"
            "pixels = 4:3\n"
            "\n"
            "# How the screen is scaled to the window: sharp (even rows and columns, their edges mixed at sizes "
            "that are not whole multiples) or nearest (exact pixels). Default: sharp\n"
            "filter = sharp\n"
            "\n"
            "# The speaker's volume in percent, 0 to 100. Default: 20\n"
            "volume = 20\n"
            "\n"
            "# No sound at all: yes or no. Default: no\n"
            "mute = no\n"
            "\n"
            "# The seats the computer plays, as --computer takes them (2:perfect, or 1:gentle,3:bold), or none. "
            "Default: none\n"
            "computer = none\n"
            "\n"
            "# The broker of live rooms (--room-open, --room-join), as --room-broker takes it (mqtt://HOST:PORT or "
            "mqtts://HOST:PORT), or none. Default: none\n"
            "room-broker = none\n");
}

TEST(SettingsFileTest, WhatIsWrittenReadsBackTheSame) {
  WindowSettings chosen;
  chosen.width = 1000;
  chosen.height = 750;
  chosen.fullscreen = true;
  chosen.squarePixels = true;
  chosen.volumePercent = 0;
  chosen.mute = true;
  chosen.computer = "1:gentle,3:bold";
  chosen.roomBroker = "mqtts://broker.example.org:8883";
  WindowSettings read;
  EXPECT_TRUE(parseSettings(formatSettings(chosen), "f", read).empty());
  // Equal text alone would not notice a setting that formatSettings leaves out, since it would be
  // absent from both sides. The direct field checks below cover that for the broker and the size.
  EXPECT_EQ(formatSettings(read), formatSettings(chosen));
  EXPECT_EQ(read.roomBroker, chosen.roomBroker);
  EXPECT_EQ(read.width, 1000);
  EXPECT_EQ(read.height, 750);
}

TEST(SettingsFileTest, SpacesCarriageReturnsAndCommentsAreAllowed) {
  WindowSettings s;
  // One text holds several tolerated forms: leading spaces and a tab, no spaces around "=", a
  // carriage return, trailing spaces, an empty line and a last line without a newline. The size in
  // the comment line must not count, so 800x600 is what remains.
  EXPECT_TRUE(parseSettings("  mute=yes\r\n# size = 10x10\n\n\tsize =  800x600  \nvolume=100", "f", s).empty());
  EXPECT_TRUE(s.mute);
  EXPECT_EQ(s.width, 800);
  EXPECT_EQ(s.height, 600);
  EXPECT_EQ(s.volumePercent, 100);
}

// One row of the bad-line table: the line fed to the parser, the exact warning expected and the
// effect on the settings.
struct BadLine {
  const char* line;
  const char* warning;
  const char* after;  // the setting's line as written after it; null: nothing changes
};

// A known name with a bad value puts that setting back to its default, even if an earlier value
// was good. An unknown name or a line without "=" changes nothing. Both give exactly one warning.
TEST(SettingsFileTest, ABadLineWarnsOnceNamingFileLineAndDefault) {
  const BadLine cases[] = {
      {"volume = 150", "conf:2: volume: '150' is not a whole number from 0 to 100; using the default, 20", "volume = 20"},
      {"volume = -1", "conf:2: volume: '-1' is not a whole number from 0 to 100; using the default, 20", "volume = 20"},
      {"fullscreen = maybe", "conf:2: fullscreen: 'maybe' is not yes or no; using the default, no", "fullscreen = no"},
      {"pixels = wide", "conf:2: pixels: 'wide' is not 4:3 or square; using the default, 4:3", "pixels = 4:3"},
      {"filter = blur", "conf:2: filter: 'blur' is not sharp or nearest; using the default, sharp", "filter = sharp"},
      {"size = 10x10",
       "conf:2: size: '10x10' is not WIDTHxHEIGHT with each side from 64 to 16384, or auto; using the default, auto",
       "size = auto"},
      {"size = 800",
       "conf:2: size: '800' is not WIDTHxHEIGHT with each side from 64 to 16384, or auto; using the default, auto",
       "size = auto"},
      {"mute =", "conf:2: mute: '' is not yes or no; using the default, no", "mute = no"},
      {"colour = red", "conf:2: unknown setting 'colour'; ignored", nullptr},
      {"just words", "conf:2: 'just words' is not a setting (name = value); ignored", nullptr},
      // Outside text is quoted short and escaped: a terminal is never retitled or cleared by a warning.
      {"colour\x1b]0;owned\x07 = red", "conf:2: unknown setting 'colour\\x1b]0;owned\\x07'; ignored", nullptr},
      {"volume = 1\x1b[2J", "conf:2: volume: '1\\x1b[2J' is not a whole number from 0 to 100; using the default, 20",
       "volume = 20"},
      {"root:x:0:0:root:/root:/bin/bash and the rest of a long line",
       "conf:2: 'root:x:0:0:root:/root:/bin/bash and the ...' is not a setting (name = value); ignored", nullptr},
  };
  // Every setting away from its default, so that a bad line's setting shows
  // that it went back to the default and the others that they stayed.
  constexpr const char* kAllChanged = "size=900x900\nfullscreen=yes\npixels=square\nfilter=nearest\nvolume=55\nmute=yes\n";
  WindowSettings before;
  ASSERT_TRUE(parseSettings(kAllChanged, "conf", before).empty());
  for (const BadLine& c : cases) {
    // A fresh copy for each row, so that a setting reset by one bad line does not carry over into
    // the next.
    WindowSettings s = before;
    // The comment line in front puts the tested line second, which is why the expected warnings
    // say "conf:2", and shows that comment lines are counted.
    const std::vector<std::string> warnings = parseSettings("# settings\n" + std::string(c.line) + "\n", "conf", s);
    // Stops the test here if the count is wrong, because the next line indexes the first warning.
    ASSERT_EQ(warnings.size(), 1u) << c.line;
    EXPECT_EQ(warnings[0], c.warning);
    std::string expected = formatSettings(before);
    if (c.after != nullptr) {
      // The name is what stands before the first space: "volume = 20" gives "volume".
      const std::string name = std::string(c.after).substr(0, std::string(c.after).find(' '));
      // Searching with the newline in front finds the name only at the start of a line, not inside
      // a comment; adding 1 steps past that newline. The replacement then runs up to the next
      // newline, so "volume = 55" becomes "volume = 20" and the rest stays.
      const std::size_t at = expected.find("\n" + name + " = ") + 1;
      expected.replace(at, expected.find('\n', at) - at, c.after);
    }
    EXPECT_EQ(formatSettings(s), expected) << c.line;
  }
}

TEST(SettingsFileTest, AFileOfNonsenseGivesAFewWarningsAndACount) {
  WindowSettings s;
  // Eight bad lines: the first five are reported one by one and the other three are folded into a
  // closing count, making six warnings.
  const std::vector<std::string> warnings = parseSettings("a\nb\nc\nd\ne\nf\ng\nh\n", "conf", s);
  ASSERT_EQ(warnings.size(), 6u);
  EXPECT_EQ(warnings[4], "conf:5: 'e' is not a setting (name = value); ignored");
  EXPECT_EQ(warnings[5], "conf: 3 more lines not understood");
}

TEST(SettingsFileTest, AMissingFileIsTheDefaultsWithoutAWord) {
  TempFolder folder;
  WindowSettings s;
  // The folder "none" does not exist either, so a missing parent is treated like a missing file.
  EXPECT_TRUE(readSettingsFile(folder / "none/settings.conf", s).empty());
  EXPECT_EQ(formatSettings(s), formatSettings(WindowSettings{}));
}

TEST(SettingsFileTest, AFolderInItsPlaceGivesOneWarningAndTheDefaults) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "settings.conf");
  WindowSettings s;
  EXPECT_EQ(readSettingsFile(folder / "settings.conf", s),
            std::vector<std::string>{folder / "settings.conf" + ": cannot be read (it is a folder); using the defaults"});
  EXPECT_EQ(formatSettings(s), formatSettings(WindowSettings{}));
}

TEST(SettingsFileTest, ADeviceOrAHugeFileIsNotRead) {
  TempFolder folder;
  WindowSettings s;
  // /dev/zero never reaches an end, so a reader that tried to take in the whole of it would not
  // return.
  EXPECT_EQ(readSettingsFile("/dev/zero", s),
            std::vector<std::string>{"/dev/zero: cannot be read (not a plain file); using the defaults"});
  // 11 bytes of a valid setting and 71680 of filler make 71691, above the limit of 65536. As mute
  // stays false below, not even the good first line of such a file is applied.
  writeText(folder / "big.conf", "mute = yes\n" + std::string(70 * 1024, '#'));
  EXPECT_EQ(readSettingsFile(folder / "big.conf", s),
            std::vector<std::string>{folder / "big.conf" + ": cannot be read (larger than 64 KiB); using the defaults"});
  EXPECT_FALSE(s.mute);
}

TEST(SettingsFileTest, AFileWithoutReadPermissionGivesOneWarningAndTheDefaults) {
  TempFolder folder;
  WindowSettings s;
  if (geteuid() == 0) GTEST_SKIP() << "running as root: a file of mode 000 is still readable";
  writeText(folder / "locked.conf", "mute = yes\n");
  std::filesystem::permissions(folder / "locked.conf", std::filesystem::perms::none);
  EXPECT_EQ(readSettingsFile(folder / "locked.conf", s),
            std::vector<std::string>{folder / "locked.conf" + ": cannot be read (Permission denied); using the defaults"});
  EXPECT_FALSE(s.mute);
}

TEST(SettingsFileTest, AnUpdateKeepsTheOtherSettingsAndMakesTheFolder) {
  TempFolder folder;
  const std::string path = folder / "config/brax/settings.conf";
  std::string error;
  ASSERT_TRUE(updateSettingsFile(path, [](WindowSettings& s) { s.volumePercent = 50; }, error)) << error;
  // This change touches only fullscreen. The volume of 50 found afterwards shows that an update
  // starts from what the file holds, not from the defaults.
  ASSERT_TRUE(updateSettingsFile(path, [](WindowSettings& s) { s.fullscreen = true; }, error)) << error;
  WindowSettings s;
  EXPECT_TRUE(readSettingsFile(path, s).empty());
  EXPECT_EQ(s.volumePercent, 50);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "config/brax"), {}), 1);  // no temporary left
}

TEST(SettingsFileTest, AnUpdateReplacesOnlyTheChangedLine) {
  TempFolder folder;
  const std::string path = folder / "settings.conf";
  // Each line tests something different: a user's comment, a carriage return, an unknown setting,
  // a bad value and odd spacing. The last one is the line to be changed.
  const std::string mine = "# my own note\nvolume = 70\r\ncolour = red\nmute = perhaps\n  size = 800x600 \n";
  writeText(path, mine);
  std::string error;
  ASSERT_TRUE(updateSettingsFile(path, [](WindowSettings& s) { s.width = 700, s.height = 400; }, error)) << error;
  // Width and height share one line, which is rewritten in the standard form and loses its indent
  // and trailing space. The other lines keep their bytes, the bad ones included.
  EXPECT_EQ(contentOf(path), "# my own note\nvolume = 70\r\ncolour = red\nmute = perhaps\nsize = 700x400\n");
  ASSERT_TRUE(updateSettingsFile(path, [](WindowSettings& s) { s.volumePercent = 30; }, error)) << error;
  // The replaced volume line keeps its own "\r", so a file with mixed line ends stays as it was.
  EXPECT_EQ(contentOf(path), "# my own note\nvolume = 30\r\ncolour = red\nmute = perhaps\nsize = 700x400\n");
}

TEST(SettingsFileTest, AnUpdateAppendsASettingTheFileLacks) {
  TempFolder folder;
  const std::string path = folder / "settings.conf";
  // There is no newline at the end, so the update has to add one before appending; otherwise the
  // new text would run on from "volume = 70".
  writeText(path, "# mine\nvolume = 70");
  std::string error;
  ASSERT_TRUE(updateSettingsFile(path, [](WindowSettings& s) { s.fullscreen = true; }, error)) << error;
  EXPECT_EQ(contentOf(path),
            "# mine\nvolume = 70\n\n# Full screen (F11 or Alt+Enter in the window): yes or no. Default: no\n"
            "fullscreen = yes\n");
}

TEST(SettingsFileTest, AnUpdateThatChangesNothingLeavesTheFile) {
  TempFolder folder;
  const std::string path = folder / "settings.conf";
  // Written without spaces on purpose: a needless rewrite would show up as "fullscreen = yes".
  writeText(path, "fullscreen=yes\n# mine\n");
  std::string error;
  ASSERT_TRUE(updateSettingsFile(path, [](WindowSettings& s) { s.fullscreen = true; }, error)) << error;
  EXPECT_EQ(contentOf(path), "fullscreen=yes\n# mine\n");
}

TEST(SettingsFileTest, AnUpdateLeavesAFileItCannotReadAlone) {
  TempFolder folder;
  const std::string path = folder / "big.conf";
  const std::string big = "mute = yes\n" + std::string(70 * 1024, '#');
  writeText(path, big);
  std::string error;
  // Writing here would replace content that was never read, so the update must fail and leave the
  // bytes alone.
  EXPECT_FALSE(updateSettingsFile(path, [](WindowSettings& s) { s.fullscreen = true; }, error));
  EXPECT_EQ(error, path + " cannot be read (larger than 64 KiB)");
  EXPECT_EQ(contentOf(path), big);
}

TEST(SettingsFileTest, AnUpdateThatCannotBeWrittenSaysWhy) {
  TempFolder folder;
  // A plain file stands where a folder is needed, so the folders below it cannot be made, even by
  // root.
  writeText(folder / "file", "");
  std::string error;
  EXPECT_FALSE(updateSettingsFile(folder / "file/brax/settings.conf", [](WindowSettings&) {}, error));
  EXPECT_NE(error.find(folder / "file/brax"), std::string::npos) << error;
}

TEST(SettingsFileTest, ALinkIsReadButNeverWritten) {
  TempFolder folder;
  const std::string target = folder / "passwd";
  // The first line is not a setting and gives the one warning; the second sets mute, which proves
  // that the link was followed for reading.
  const std::string system = "root:x:0:0:root:/root:/bin/bash\nmute = yes\n";
  writeText(target, system);
  const std::string path = folder / "settings.conf";
  std::filesystem::create_symlink(target, path);
  WindowSettings s;
  EXPECT_EQ(readSettingsFile(path, s).size(), 1u) << "read as any settings file";
  EXPECT_TRUE(s.mute);
  std::string error;
  EXPECT_FALSE(updateSettingsFile(path, [](WindowSettings& w) { w.fullscreen = true; }, error));
  EXPECT_EQ(error, path + " is a link: it is read, never written");
  EXPECT_EQ(contentOf(target), system) << "the file it links to is untouched";
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_EQ(folder.entryCount(), 2u) << "nothing left beside them";

  // Removes the link itself, not its target, so that a dangling link can take its place.
  std::filesystem::remove(path);
  std::filesystem::create_symlink(folder / "nowhere", path);  // a link to nothing is not made into a file either
  EXPECT_FALSE(updateSettingsFile(path, [](WindowSettings& w) { w.fullscreen = true; }, error));
  // exists() follows links, so this looks for the target that a write through the link would have
  // created.
  EXPECT_FALSE(std::filesystem::exists(folder / "nowhere"));
}

TEST(SettingsFileTest, AFileOfAnotherUserIsReadButNeverWritten) {
  // The counterpart of the read permission test, which is skipped for root: a single run covers
  // one or the other. Root could write to the file whatever its mode, so the refusal has to come
  // from the owner.
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  TempFolder folder;
  const std::string path = folder / "settings.conf";
  writeText(path, "mute = yes\n");
  constexpr uid_t kNobody = 65534;  // Debian's nobody and nogroup
  ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
  std::string error;
  EXPECT_FALSE(updateSettingsFile(path, [](WindowSettings& w) { w.fullscreen = true; }, error));
  EXPECT_EQ(error, path + " belongs to another user: it is read, never written");
  EXPECT_EQ(contentOf(path), "mute = yes\n");
}

TEST(SettingsFileTest, CrossingWritesKeepEveryChange) {
  // Windows that each change their own setting at the same moment: every
  // change is in the file afterwards, none written over by a stale copy.
  TempFolder folder;
  const std::string path = folder / "settings.conf";
  constexpr int kRounds = 30;
  for (int round = 0; round < kRounds; ++round) {
    // Each round begins without the file, so changes kept from the round before cannot hide a lost
    // one. In the first round there is nothing to remove, which is not an error.
    std::filesystem::remove(path);
    std::string error;
    ASSERT_TRUE(updateSettingsFile(path, [](WindowSettings&) {}, error)) << error;
    std::atomic<int> ready{0};
    // Each change sets something no other one touches, so whatever order the writers run in, all
    // six must be in the final file.
    const std::function<void(WindowSettings&)> changes[] = {
        [](WindowSettings& s) { s.fullscreen = true; },
        [](WindowSettings& s) { s.mute = true; },
        [](WindowSettings& s) { s.squarePixels = true; },
        [](WindowSettings& s) { s.volumePercent = 77; },
        [](WindowSettings& s) { s.filter = ScaleFilter::nearest; },
        [](WindowSettings& s) { s.width = 800, s.height = 600; },
    };
    std::vector<std::thread> windows;
    for (const auto& change : changes) {
      // The captured references stay valid because the array, the counter and the path outlive the
      // threads, which are joined before the round ends.
      windows.emplace_back([&] {
        // A starting gate: each thread counts itself in and waits until all six have arrived, so
        // that the updates really overlap.
        ++ready;
        while (ready < static_cast<int>(std::size(changes))) std::this_thread::yield();
        std::string why;
        EXPECT_TRUE(updateSettingsFile(path, change, why)) << why;
      });
    }
    for (std::thread& window : windows) window.join();
    WindowSettings s;
    EXPECT_TRUE(readSettingsFile(path, s).empty());
    const bool all = s.fullscreen && s.mute && s.squarePixels && s.volumePercent == 77 &&
                     s.filter == ScaleFilter::nearest && s.width == 800 && s.height == 600;
    ASSERT_TRUE(all) << "round " << round << " lost a change:\n" << contentOf(path);
  }
}

TEST(SettingsFileTest, TwoWritersAtOnceNeverLeaveAPartFile) {
  TempFolder folder;
  const std::string path = folder / "settings.conf";
  std::string error;
  // The file must exist before the reader starts: contentOf gives empty text for a missing file,
  // and the comparison with formatSettings would then fail.
  ASSERT_TRUE(updateSettingsFile(path, [](WindowSettings&) {}, error));
  std::atomic<bool> done{false};
  auto writer = [&](bool fullscreen) {
    std::string why;
    for (int i = 0; i < 200; ++i) {
      // The remainder keeps the volume within 0 to 100: 100 stays 100 and 101 becomes 0.
      updateSettingsFile(path, [&](WindowSettings& s) { s.fullscreen = fullscreen, s.volumePercent = i % 101; }, why);
    }
  };
  std::thread first(writer, true);
  std::thread second(writer, false);
  int reads = 0;
  std::thread reader([&] {
    while (!done) {
      WindowSettings s;
      const std::string text = contentOf(path);
      EXPECT_TRUE(parseSettings(text, "conf", s).empty()) << text;
      // A file cut off between two lines would still parse without a warning, the lost settings
      // taking their defaults. Comparing it with its own formatted text catches that, because the
      // missing lines come back there.
      EXPECT_EQ(text, formatSettings(s));
      ++reads;
    }
  });
  first.join();
  second.join();
  // Set only after both writers have finished, so the reader keeps checking for as long as they
  // write.
  done = true;
  reader.join();
  // Guards against a pass in which the reader never checked anything.
  EXPECT_GT(reads, 0);
  // Only the settings file may remain, with no helper file beside it after 400 updates.
  EXPECT_EQ(folder.entryCount(), 1u);
}

}  // namespace
}  // namespace brax::testing
