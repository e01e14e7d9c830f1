// Every input in the fuzzers' committed corpus, run the way the fuzzers run
// it: the seeds, and every crash a fuzzer ever found once it has been put
// there (tools/fuzz/corpus/NAME/crash-...), so that each stays fixed.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/binary_run.h"
#include "tools/random_play/byte_program.h"
#include "tools/random_play/room_message_check.h"
#include "tools/random_play/script_check.h"

namespace brax::robustness {
namespace {

// Lists the regular files directly inside one corpus folder; subfolders are neither entered nor
// returned. The order is whatever the file system gives, so no test may depend on it. A missing
// folder makes the iterator throw, which fails the calling test.
std::vector<std::filesystem::path> corpus(const std::string& name) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(BRAX_SOURCE_DIR) + "/tools/fuzz/corpus/" + name)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  return files;
}

TEST(FuzzCorpusTest, TheScriptParserBehavesOnEveryInput) {
  const std::vector<std::filesystem::path> files = corpus("script_reader");
  // Without this an empty folder would pass, since the loop below would check nothing.
  ASSERT_FALSE(files.empty());
  for (const std::filesystem::path& file : files) {
    const std::string text = testing::fileText(file.string());
    // Every input is parsed under this same script name, so the failure message adds the real file
    // name.
    const std::optional<std::string> fault = scriptParseFault(text, "corpus.script");
    // The streamed part is evaluated only when the expectation fails, so `*fault` is never read
    // from an empty optional.
    EXPECT_FALSE(fault.has_value()) << file.filename() << ": " << *fault;
  }
}

TEST(FuzzCorpusTest, EveryRoomMessageIsReadStrictlyOrRefusedAndTakenByTheSession) {
  const std::vector<std::filesystem::path> files = corpus("room_message");
  ASSERT_FALSE(files.empty());
  for (const std::filesystem::path& file : files) {
    const std::optional<std::string> fault = roomMessageFault(testing::fileText(file.string()));
    EXPECT_FALSE(fault.has_value()) << file.filename() << ": " << *fault;
  }
}

TEST(FuzzCorpusTest, EveryProgramInputKeepsTheInvariants) {
  const std::vector<std::filesystem::path> files = corpus("program");
  ASSERT_FALSE(files.empty());
  for (const std::filesystem::path& file : files) {
    const std::string bytes = testing::fileText(file.string());
    // The size goes with the pointer because an input may hold zero bytes; `bytes` must outlive
    // the call.
    const ProgramReport report = runByteProgram(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    EXPECT_FALSE(report.broken.has_value()) << file.filename() << ": " << brokenReport(report);
    // A run that never polled could report nothing broken merely because it did so little.
    EXPECT_GT(report.polls, 0u) << file.filename();
  }
}

}  // namespace
}  // namespace brax::robustness
