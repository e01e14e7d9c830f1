/*
 * Checks when a window's changes reach the settings file and which values go with them. Full
 * screen is written at once, a new size only when the RememberedSettings object is destroyed. The
 * tests of sizes therefore keep the object in an inner block and look at the file after it.
 */
#include "platform/sdl/remembered_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/settings_file.h"
#include "support/temp_folder.h"

namespace brax::testing {
namespace {

class RememberedSettingsTest : public ::testing::Test {
 protected:
  /// The settings of a window that keeps its changes in the test's file.
  WindowSettings window() const {
    WindowSettings s;
    s.settingsFile = path;
    return s;
  }
  // Reads into default settings, so whatever the file leaves out shows as its default. The reader
  // must also return no complaint.
  WindowSettings inFile() const {
    WindowSettings s;
    EXPECT_TRUE(readSettingsFile(path, s).empty());
    return s;
  }
  TempFolder folder;
  // Must stay below folder, since members are initialised in the order declared. The brax folder
  // does not exist yet, so the first write has to make it.
  std::string path = folder / "brax/settings.conf";
};

TEST_F(RememberedSettingsTest, FullScreenIsWrittenWhenToggled) {
  RememberedSettings remembered(window(), 1280, 960);
  remembered.fullscreenChanged(true);
  EXPECT_TRUE(inFile().fullscreen);
  remembered.fullscreenChanged(false);
  EXPECT_FALSE(inFile().fullscreen);
}

TEST_F(RememberedSettingsTest, ANewSizeIsWrittenOnceAtTheEnd) {
  {
    RememberedSettings remembered(window(), 1280, 960);
    remembered.windowResized(700, 500);
    remembered.windowResized(1000, 600);  // a border dragged on
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  EXPECT_EQ(inFile().width, 1000);
  EXPECT_EQ(inFile().height, 600);
}

TEST_F(RememberedSettingsTest, TheStartingSizeIsNotWritten) {
  {
    RememberedSettings remembered(window(), 1280, 960);
    remembered.windowResized(1280, 960);  // what SDL reports as the window opens
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(RememberedSettingsTest, OnlyWhatChangedIsWrittenOverTheFile) {
  // The file says volume 60; this run was started with --volume 5 --mute.
  std::string error;
  ASSERT_TRUE(updateSettingsFile(path, [](WindowSettings& s) { s.volumePercent = 60; }, error));
  WindowSettings run = window();
  run.volumePercent = 5;
  run.mute = true;
  RememberedSettings remembered(run, 1280, 960);
  remembered.fullscreenChanged(true);
  // Writing the whole run would have left volume 5 and mute in the file; only full screen may be
  // new.
  const WindowSettings kept = inFile();
  EXPECT_EQ(kept.volumePercent, 60);
  EXPECT_FALSE(kept.mute);
  EXPECT_TRUE(kept.fullscreen);
}

TEST_F(RememberedSettingsTest, WithoutAFileNothingIsWritten) {
  {
    RememberedSettings remembered(WindowSettings{}, 1280, 960);
    remembered.fullscreenChanged(true);
    remembered.windowResized(700, 500);
  }
  EXPECT_EQ(folder.entryCount(), 0u);
}

}  // namespace
}  // namespace brax::testing
