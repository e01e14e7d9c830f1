#pragma once
// The game's two-player table for the tests that need the real one: solved
// once (a few seconds on many cores) into a cache folder that every test
// shares, and read from there after.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "strategy/table_cache.h"

namespace brax::testing {

/// The cache folder the tests of every build kind share: build/test-cache
/// in the source tree (the ordinary build's folder), so the sanitizers'
/// build, whose solving would take minutes, reads what the ordinary tests
/// solved (the table does not depend on how the program was compiled; the
/// file is checked when read and solved anew if it fails).
inline std::string sharedCacheFolder() { return std::string(BRAX_SOURCE_DIR) + "/build/test-cache"; }

inline const strategy::TwoPlayerTable& sharedTwoPlayerTable() {
  static const strategy::TwoPlayerTable table = [] {
    const std::string folder = sharedCacheFolder();
    std::filesystem::create_directories(folder);
    ::setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    // The tests run side by side: the first solves, the others wait for its file.
    const int lock = ::open((folder + "/solving.lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (lock >= 0) ::flock(lock, LOCK_EX);
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    strategy::TwoPlayerTable solved = strategy::cachedTwoPlayerTable(threads);
    if (lock >= 0) ::close(lock);
    return solved;
  }();
  return table;
}

}  // namespace brax::testing
