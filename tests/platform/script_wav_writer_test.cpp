// The speaker as a WAV file: header, square wave, silence, exact tone edges.

#include "platform/script/wav_writer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/pc.h"
#include "support/temp_folder.h"

namespace brax {
namespace {

// Writes short WAV files into a temporary folder and checks their raw bytes against values worked
// out separately. A writer is opened on a path, given tones by start and length in milliseconds,
// and finished at an end time; only then is the file read, since nothing stands at the path
// earlier. The byte helpers assume a 44-byte header followed by 16-bit mono samples, low byte
// first.
class WavWriterTest : public ::testing::Test {
 protected:
  // A file that cannot be opened gives an empty vector, so tests assert the size before they index
  // into the bytes.
  std::vector<std::uint8_t> bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The top byte is cast before its shift, since it would otherwise be promoted to a signed int
  // and could reach the sign bit.
  static std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
  }
  // Sample 3, for example, lies in bytes 50 and 51; the cast restores the sign, so 0xFF 0xFF gives
  // -1.
  static std::int16_t sample(const std::vector<std::uint8_t>& b, std::size_t i) {
    return static_cast<std::int16_t>(b[44 + 2 * i] | b[45 + 2 * i] << 8);
  }
  std::size_t filesIn() const { return folder.entryCount(); }
  testing::TempFolder folder;
  // Refers into `folder`, which must stay declared above it because members are initialised in
  // declaration order.
  const std::string& folder_ = folder.path();
};

TEST_F(WavWriterTest, TheHeaderSaysSixteenBitMonoAt44100) {
  WavWriter wav;
  std::string error;
  const std::string path = folder_ + "/a.wav";
  ASSERT_TRUE(wav.open(path, error)) << error;
  ASSERT_TRUE(wav.addTone(1000, 0, 100, error)) << error;
  ASSERT_TRUE(wav.finish(100, error)) << error;
  const auto b = bytes(path);
  // 100 ms at 44100 Hz is 4410 samples of two bytes.
  ASSERT_EQ(b.size(), 44u + 2 * 4410);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  // The RIFF size leaves out the tag and the size field itself, eight bytes together.
  EXPECT_EQ(u32(b, 4), b.size() - 8);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u32(b, 16), 16u);
  EXPECT_EQ(b[20] | b[21] << 8, 1) << "PCM";
  EXPECT_EQ(b[22] | b[23] << 8, 1) << "mono";
  EXPECT_EQ(u32(b, 24), 44100u);
  EXPECT_EQ(u32(b, 28), 88200u);
  EXPECT_EQ(b[34] | b[35] << 8, 16);
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(u32(b, 40), 2u * 4410);
}

TEST_F(WavWriterTest, AToneIsASquareWaveAndTheGapsAreSilent) {
  WavWriter wav;
  std::string error;
  const std::string path = folder_ + "/b.wav";
  ASSERT_TRUE(wav.open(path, error));
  // 4410 Hz: ten samples per cycle, five high and five low.
  ASSERT_TRUE(wav.addTone(4410, 10, 10, error));
  // The tone covers samples 441 to 881, and finishing at 30 ms fills up with silence to 1323.
  ASSERT_TRUE(wav.finish(30, error));
  const auto b = bytes(path);
  ASSERT_EQ(b.size(), 44u + 2 * 1323);
  // The wave rises from silence and dies away into it over the ramp.
  const auto height = [](std::size_t i) {
    const int ramp = SquareWave::kRampSamples;
    // The level climbs from 1 at the first sample up to the ramp length. From sample 441, where
    // the tone's 10 ms are over, it falls from ramp - 1 to 0.
    const int level = i < 441 ? std::min<int>(static_cast<int>(i) + 1, ramp) : std::max(ramp - 1 - static_cast<int>(i - 441), 0);
    return WavWriter::kAmplitude * level / ramp;
  };
  for (std::size_t i = 0; i < 441; ++i) ASSERT_EQ(sample(b, i), 0) << "silence before, sample " << i;
  for (std::size_t i = 0; i < 441 + SquareWave::kRampSamples; ++i) {
    // The phase keeps counting from the tone's start through the fade, so sample 441 has phase 1
    // and is still high.
    const int expected = (i % 10) < 5 ? height(i) : -height(i);
    ASSERT_EQ(sample(b, 441 + i), expected) << "tone sample " << i;
  }
  for (std::size_t i = 882 + SquareWave::kRampSamples; i < 1323; ++i) {
    ASSERT_EQ(sample(b, i), 0) << "silence after, sample " << i;
  }
}

TEST_F(WavWriterTest, BackToBackTonesAddUpToTheExactLength) {
  WavWriter wav;
  std::string error;
  ASSERT_TRUE(wav.open(folder_ + "/c.wav", error));
  const double toneMs = 0.1 * kTickMs;  // 242.3 samples: the edges must not drift
  // Rounding each length down to 242 samples would lose about 120 over the 401 tones.
  for (int i = 0; i < 401; ++i) ASSERT_TRUE(wav.addTone(1000, i * toneMs, toneMs, error));
  EXPECT_EQ(wav.samplesWritten(), WavWriter::sampleAt(40.1 * kTickMs));
  ASSERT_TRUE(wav.finish(0, error)) << "a tone still sounding at the end is written whole";
  EXPECT_EQ(bytes(folder_ + "/c.wav").size(), 44 + 2 * WavWriter::sampleAt(40.1 * kTickMs));
}

TEST_F(WavWriterTest, SoundPastTheSizeLimitIsLeftOutAndSaidSo) {
  // A limit of 3 s of samples stands for the 4 GiB of a real file.
  const std::uint64_t limit = 3 * WavWriter::kSampleRate;
  const std::string path = folder_ + "/long.wav";
  WavWriter wav(limit);
  std::string error;
  ASSERT_TRUE(wav.open(path, error));
  ASSERT_TRUE(wav.addTone(440, 1000, 1000, error));
  EXPECT_EQ(wav.cutNotice(), "") << "within the limit";
  // This tone runs from 2500 to 3500 ms and so crosses the limit at 3000 ms; the silence up to
  // 60000 ms must not lengthen the file either.
  ASSERT_TRUE(wav.addTone(440, 2500, 1000, error));
  ASSERT_TRUE(wav.finish(60000, error)) << error;
  EXPECT_EQ(wav.samplesWritten(), limit);
  const auto file = bytes(path);
  ASSERT_EQ(file.size(), 44 + 2 * limit) << "a whole file up to the limit";
  const std::uint32_t dataBytes = file[40] | file[41] << 8 | file[42] << 16 | static_cast<std::uint32_t>(file[43]) << 24;
  EXPECT_EQ(dataBytes, 2 * limit) << "its header says so";
  EXPECT_EQ(wav.cutNotice(), path + ": the sound after 0:00:03 of program time is not in it (a WAV file holds at most "
                                    "4 GiB)");
  // 48695 s at 88200 bytes each is 4294899000 bytes, and one second more would pass 2^32.
  EXPECT_EQ(WavWriter::kMaxSamples / WavWriter::kSampleRate, 13u * 3600 + 31 * 60 + 35) << "13 h 31 min 35 s";
}

TEST_F(WavWriterTest, NothingIsAtThePathUntilTheEndAndAFailureLeavesNothing) {
  const std::string path = folder_ + "/d.wav";
  {
    WavWriter wav;
    std::string error;
    ASSERT_TRUE(wav.open(path, error));
    ASSERT_TRUE(wav.addTone(500, 0, 10, error));
    struct stat info {};
    // stat returns 0 for a path that exists, so any other result means the name is not taken yet.
    EXPECT_NE(stat(path.c_str(), &info), 0) << "still a temporary";
    wav.discard();
  }
  EXPECT_EQ(filesIn(), 0u) << "a discarded file leaves no temporary";
  struct Case { std::string path; std::string says; };
  const Case cases[] = {
      {folder_ + "/no/such/folder/e.wav", "cannot write " + folder_ + "/no/such/folder/e.wav: No such file"},
      {folder_, "cannot write " + folder_ + ": it is a directory"},
  };
  for (const Case& c : cases) {
    WavWriter wav;
    std::string error;
    EXPECT_FALSE(wav.open(c.path, error));
    // Matches only at the start of the message, which leaves the system's wording free to go on
    // after it.
    EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
    EXPECT_TRUE(wav.addTone(500, 0, 10, error)) << "a writer that is not open ignores tones";
  }
  EXPECT_EQ(filesIn(), 0u);
}

}  // namespace
}  // namespace brax
